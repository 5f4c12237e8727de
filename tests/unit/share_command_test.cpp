/*
 * Tests the /share-with and /upload commands against fakes. RunShareWithCommand stores a hub
 * address, a protected rig token and consent in the settings key, and RunUploadCommand sends
 * queued results to a hub whose answers follow a script. A Rig bundles the fake registry, file
 * system, OS info, secret protector and hub into the ShareCommandServices that both commands take.
 * It queues results through the same ShareSettings and Outbox a normal run uses. Each test checks
 * the exit code and console lines, then what the fakes hold afterwards: registry writes, outbox
 * files, and hub posts.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/share_command.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_hub.h"
#include "fakes/fake_platform.h"
#include "result_record_builders.h"
#include "results/result_file.h"
#include "results/result_id.h"
#include "settings/settings_store.h"
#include "share/outbox.h"
#include "share/share_round.h"
#include "share/share_settings.h"

namespace fw::testing {
namespace {

// The Rig creates this key so stores can open it; the "not installed" case removes it.
constexpr const char* kKey = "\\SOFTWARE\\Brimvale\\Tallyrun";
// Folder under which OutboxFolder places the outbox; the Rig creates it so queued files have
// somewhere to go.
const std::string kResults = "c:\\program files\\brimvale\\framewright\\benchmark\\";
// Sixty-four visible characters; the success line shows only the first and last four, as
// "0123...cdef".
const std::string kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// The hub text "off" also sets shareOff, the form that clears the hub and the token.
CommandArgs ShareWith(const std::string& hub, const std::string& token) {
    CommandArgs args;
    args.action = LaunchAction::ShareWith;
    args.shareHub = hub;
    args.shareToken = token;
    args.shareOff = hub == "off";
    return args;
}

// The first byte of the identifier is n, so results 1 to 255 get distinct identifiers; the cast
// wraps larger n.
std::string ResultFile(int n) {
    ResultRecord record = MakeRecord({{"1024", {30.0 + n, 31.0}}});
    std::array<std::uint8_t, 16> bytes{};
    bytes[0] = static_cast<std::uint8_t>(n);
    record.resultId = UuidV4Text(bytes);
    return ResultJson(record);
}

// The fakes are declared before services because members are built in declaration order, and
// services takes references to them.
struct Rig {
    FakeRegistry registry;
    FakeFileSystem files;
    FakeOsInfo os;
    FakeSecretProtector protector;
    FakeHub hub;
    ShareCommandServices services{registry, files, os, protector, hub};

    Rig() {
        registry.AddKey(kKey);
        files.AddFolder(kResults);
    }
    // A fresh store, settings and outbox are built on each call, as a separate run would build
    // them. The ASSERT returns only from Queue, not from the test.
    void Queue(int n) {
        SettingsStore store(registry);
        ShareSettings settings(store, protector);
        Outbox outbox(files, OutboxFolder(kResults));
        ASSERT_TRUE(QueueForSharing(settings, outbox, ResultFile(n), "r.json").queued);
    }
};

// /share-with stores what the window would, and stands for the consent.
TEST(ShareCommand, ShareWithStoresTheHubTheProtectedTokenAndTheConsent) {
    Rig rig;
    const ShareCommandOutcome outcome =
        RunShareWithCommand(ShareWith("http://127.0.0.1:8080/", kToken), rig.services);
    EXPECT_EQ(outcome.exitCode, ExitCode::Finished);
    EXPECT_EQ(outcome.lines,
              std::vector<std::string>{
                  "Results are shared with http://127.0.0.1:8080/ (rig token 0123...cdef)."});
    // Reading back through a new SettingsStore shows the command wrote to the registry rather than
    // keeping the values to itself.
    SettingsStore store(rig.registry);
    ShareSettings settings(store, rig.protector);
    EXPECT_EQ(settings.HubAddressText(), "http://127.0.0.1:8080/");
    EXPECT_EQ(settings.Token(), kToken);
    EXPECT_TRUE(settings.HasConsent(*settings.Hub()));
    EXPECT_EQ(PrepareShareRound(settings).block, ShareBlock::None);

    // The settings object made before this call sees the cleared hub, so it does not hold on to
    // the earlier values.
    EXPECT_EQ(RunShareWithCommand(ShareWith("off", ""), rig.services).exitCode, ExitCode::Finished);
    EXPECT_EQ(settings.HubAddressText(), "");
    EXPECT_FALSE(settings.HasToken());
    EXPECT_EQ(PrepareShareRound(settings).block, ShareBlock::NoHub);
}

TEST(ShareCommand, ShareWithRefusesWhatCannotBeStoredAndStoresNothing) {
    struct Case {
        const char* name;
        std::string hub;
        std::string token;
        bool keyMissing;
        bool protectionFails;
        const char* line;
    };
    // Each case fails at a different check, from address parsing to token protection to the
    // settings key.
    const Case cases[] = {
        {"no address", "hub.lab:8080", kToken, false, false,
         "Refused: \"hub.lab:8080\" is no http or https address of a results hub."},
        {"token with a line break", "http://hub/", "ab\ncd", false, false,
         "Refused: The rig token must be visible characters without blanks."},
        {"protection refused", "http://hub/", kToken, false, true,
         "Refused: Windows would not protect the rig token; nothing was stored."},
        {"not installed", "http://hub/", kToken, true, false,
         "Refused: Framewright's settings are missing; install Framewright first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        if (c.keyMissing) {
            rig.registry.RemoveKey(kKey);
        }
        // With refuse set, the fake protector fails, as Windows data protection might.
        rig.protector.refuse = c.protectionFails;
        const ShareCommandOutcome outcome =
            RunShareWithCommand(ShareWith(c.hub, c.token), rig.services);
        EXPECT_EQ(outcome.exitCode, ExitCode::Refused);
        EXPECT_EQ(outcome.lines, std::vector<std::string>{c.line});
        // An empty write list shows that every refusal happens before anything reaches the
        // registry.
        EXPECT_EQ(rig.registry.writes, std::vector<std::string>{});
    }
}

// /upload's exit code says where the outbox stands.
TEST(ShareCommand, UploadExitCodesSayWhereTheOutboxStands) {
    struct Case {
        const char* name;
        bool shared;
        std::vector<HubBehaviour> answers;
        ExitCode code;
        std::size_t waiting;
        const char* lastLine;  // what the console says last
    };
    // The "all sent" case has an empty script, and both results are stored, so an empty or
    // exhausted script makes the hub answer normally.
    const Case cases[] = {
        {"all sent", true, {}, ExitCode::Finished, 0, "2 results shared"},
        {"hub down",
         true,
         {HubBehaviour::NoAnswer},
         ExitCode::UploadsWaiting,
         2,
         "the hub cannot be reached; 2 results waiting in the outbox"},
        {"busy after one",
         true,
         {HubBehaviour::Normal, HubBehaviour::Busy},
         ExitCode::UploadsWaiting,
         1,
         "1 result shared; the hub cannot be reached; 1 result waiting in the outbox"},
        {"token revoked",
         true,
         {HubBehaviour::TokenRevoked},
         ExitCode::TokenRefused,
         2,
         "the hub refused the rig token: enter a new one; 2 results waiting in the outbox"},
        {"one refused",
         true,
         {HubBehaviour::Unsound},
         ExitCode::UploadsSetAside,
         0,
         "1 result shared; 1 result refused by the hub (kept in Outbox\\Refused)"},
        {"no hub", false, {}, ExitCode::Refused, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // When shared is false, no hub is stored, so /upload refuses before sending; the two
        // queued results stay, and the console is not checked.
        if (c.shared) {
            RunShareWithCommand(ShareWith("http://hub.test/", rig.hub.token), rig.services);
        }
        rig.Queue(1);
        rig.Queue(2);
        // Answers are taken one per post; in "one refused" the second post gets a normal answer
        // after the Unsound one.
        rig.hub.script.assign(c.answers.begin(), c.answers.end());
        const ShareCommandOutcome outcome = RunUploadCommand(rig.services);
        EXPECT_EQ(outcome.exitCode, c.code);
        EXPECT_EQ(Outbox(rig.files, OutboxFolder(kResults)).Waiting().size(), c.waiting);
        if (c.lastLine != nullptr) {
            ASSERT_FALSE(outcome.lines.empty());
            EXPECT_EQ(outcome.lines.back(), c.lastLine);
        }
    }
}

// A refused token is kept: the next /upload sends nothing and says so, until
// a new token is given.
TEST(ShareCommand, ARefusedTokenIsNotSentAgainUntilItChanges) {
    Rig rig;
    // This token differs from rig.hub.token, so the hub refuses it.
    RunShareWithCommand(ShareWith("http://hub.test/", "revoked-token"), rig.services);
    rig.Queue(1);
    EXPECT_EQ(RunUploadCommand(rig.services).exitCode, ExitCode::TokenRefused);
    EXPECT_EQ(rig.hub.posts.size(), 1u);
    // The refusal persists between runs: this second /upload posts nothing and prints only the
    // waiting line.
    const ShareCommandOutcome again = RunUploadCommand(rig.services);
    EXPECT_EQ(again.exitCode, ExitCode::TokenRefused);
    EXPECT_EQ(again.lines,
              std::vector<std::string>{
                  "The hub refused the rig token; results wait until a new one is given."});
    EXPECT_EQ(rig.hub.posts.size(), 1u);

    // Giving the hub's own token clears the refusal, and the result that waited is stored.
    RunShareWithCommand(ShareWith("http://hub.test/", rig.hub.token), rig.services);
    EXPECT_EQ(RunUploadCommand(rig.services).exitCode, ExitCode::Finished);
    EXPECT_EQ(rig.hub.stored.size(), 1u);
}

// Whatever happens, the token lies in no file and no setting in the clear.
TEST(ShareCommand, TheTokenIsWrittenNowhereInTheClear) {
    Rig rig;
    RunShareWithCommand(ShareWith("http://hub.test/", rig.hub.token), rig.services);
    rig.Queue(1);
    rig.Queue(2);
    // Normal, Unsound and then TokenRevoked answers make the outbox, the refused folder and the
    // registry all hold files or writes before the search.
    rig.hub.script = {HubBehaviour::Normal, HubBehaviour::Unsound};
    std::vector<std::string> console = RunUploadCommand(rig.services).lines;
    rig.Queue(3);
    rig.hub.script = {HubBehaviour::TokenRevoked};
    for (const std::string& line : RunUploadCommand(rig.services).lines) {
        console.push_back(line);
    }
    for (const auto& [path, bytes] : rig.files.Snapshot()) {
        EXPECT_EQ(bytes.find(rig.hub.token), std::string::npos) << path;
    }
    for (const std::string& write : rig.registry.writes) {
        EXPECT_EQ(write.find(rig.hub.token), std::string::npos) << write;
    }
    for (const std::string& line : console) {
        EXPECT_EQ(line.find(rig.hub.token), std::string::npos) << line;
    }
    // This guards against the file search passing only because nothing was written.
    EXPECT_FALSE(rig.files.Snapshot().empty());
}

}  // namespace
}  // namespace fw::testing
