/*
 * Tests the service behind the share window: it reads results from a fake file system, sends them
 * to an in-memory hub and keeps unconfirmed ones in an outbox folder. The fixture saves three
 * results, and SetUp stores the hub address and token and gives consent before each test. Each
 * pass first runs the work PrepareUpload returns and then hands its report to Settle, in the order
 * the window uses. Logged lines are collected so the tests can check that the token never appears
 * in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/outbox_share_service.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_hub.h"
#include "fakes/fake_platform.h"
#include "result_record_builders.h"
#include "results/result_file.h"
#include "results/result_id.h"
#include "settings/settings_store.h"
#include "share/outbox.h"
#include "share/share_settings.h"

namespace fw::testing {
namespace {

constexpr const char* kKey = "\\SOFTWARE\\Brimvale\\Tallyrun";
// The results folder; the outbox folder is derived from it by OutboxFolder.
const std::string kResults = "c:\\framewright\\benchmark\\";
const std::string kHubAddress = "http://127.0.0.1:8080/";
const std::string kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// The window's engine over a rig with three saved results and a hub in memory.
class ShareWindowEngineTest : public ::testing::Test {
protected:
    // Each result gets an id whose first byte is n and the same note, so the three are distinct on
    // the hub and the note shows only when included.
    ShareWindowEngineTest() {
        registry.AddKey(kKey);
        files.AddFolder(kResults);
        for (int n = 1; n <= 3; ++n) {
            // The first run's average is 30 + n, so 31, 32 and 33 for the three results.
            ResultRecord record = MakeRecord({{"1024", {30.0 + n, 31.0}}});
            std::array<std::uint8_t, 16> bytes{};
            bytes[0] = static_cast<std::uint8_t>(n);
            record.resultId = UuidV4Text(bytes);
            record.options.note = "Pat's rig in room 4";
            files.AddFile(Path(n), ResultJson(record));
        }
    }
    static std::string Path(int n) { return kResults + "result_" + std::to_string(n) + ".json"; }
    void SetUp() override {
        // These setters return true on refusal, as the settings test below shows, so false here
        // means accepted.
        ASSERT_FALSE(service.SetHubAddress(kHubAddress));
        ASSERT_FALSE(service.SetToken(kToken));
        service.GiveConsent();
    }
    // The report of the work is settled before it is returned, so outbox and token state reflect
    // the pass.
    ShareReport Pass(const std::vector<std::string>& paths) {
        ShareReport report = service.PrepareUpload(paths)();
        service.Settle(report);
        return report;
    }
    std::vector<std::string> Waiting() { return Outbox(files, OutboxFolder(kResults)).Waiting(); }

    FakeRegistry registry;
    FakeFileSystem files;
    FakeSecretProtector protector;
    FakeHub hub;
    SettingsStore store{registry};
    ShareSettings settings{store, protector};
    std::vector<std::string> trace;
    // The folder callback always gives the results folder; the trace callback keeps every logged
    // line.
    OutboxShareService service{settings, files, hub, [] { return kResults; },
                               [this](const std::string& line) { trace.push_back(line); }};
};

TEST_F(ShareWindowEngineTest, ShowsTheSettingsButNeverTheToken) {
    service.SetUploadAfterRun(true);
    const ShareSettingsShown shown = service.Settings();
    EXPECT_EQ(shown.hubAddress, kHubAddress);
    EXPECT_TRUE(shown.hasToken);
    EXPECT_TRUE(shown.uploadAfterRun);
    EXPECT_FALSE(shown.includeNote);
    EXPECT_EQ(shown.tokenHint.find(kToken), std::string::npos);
    // The token's middle 48 characters must appear in neither the hint nor any logged line.
    EXPECT_EQ(shown.tokenHint.find(kToken.substr(8, 48)), std::string::npos);
    for (const std::string& line : trace) {
        EXPECT_EQ(line.find(kToken.substr(8, 48)), std::string::npos) << line;
    }
    // Bad input is refused and the shown address stays as it was.
    EXPECT_TRUE(service.SetHubAddress("hub.example"));
    EXPECT_TRUE(service.SetToken("two words"));
    EXPECT_EQ(service.Settings().hubAddress, kHubAddress);
}

// What the consent question shows is what the hub receives, note and all or
// without it.
TEST_F(ShareWindowEngineTest, ThePayloadShownIsWhatTheHubReceives) {
    for (const bool withNote : {false, true}) {
        SCOPED_TRACE(withNote);
        service.SetIncludeNote(withNote);
        // Each round uses a different result, so the hub stores a new body rather than answering
        // that it already has it.
        const std::optional<std::string> shown = service.Payload(Path(withNote ? 2 : 1));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->find("Pat's rig") != std::string::npos, withNote);
        Pass({Path(withNote ? 2 : 1)});
        ASSERT_FALSE(hub.stored.empty());
        bool found = false;
        for (const auto& [key, body] : hub.stored) {
            // The payload shown must equal one stored body exactly.
            found = found || body == *shown;
        }
        EXPECT_TRUE(found);
    }
    // A missing file gives no payload.
    EXPECT_FALSE(service.Payload(kResults + "missing.json"));
}

TEST_F(ShareWindowEngineTest, EachResultGetsItsOutcomeAndOnlyConfirmedOnesLeaveTheOutbox) {
    ShareReport report = Pass({Path(1), Path(2)});
    ASSERT_EQ(report.lines.size(), 2u);
    for (const ShareLineOutcome& line : report.lines) {
        EXPECT_EQ(line.kind, ShareOutcomeKind::Stored);
        EXPECT_NE(line.pageAddress.find("/results/"), std::string::npos) << line.pageAddress;
    }
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(hub.stored.size(), 2u);

    // Sent again: the hub keeps one copy, the line says so.
    report = Pass({Path(1)});
    EXPECT_EQ(report.lines[0].kind, ShareOutcomeKind::AlreadyStored);
    EXPECT_EQ(hub.stored.size(), 2u);

    // The hub down: the pass stops at the first result, both wait in the
    // outbox, and the next pass sends each once.
    hub.script = {HubBehaviour::NoAnswer};
    report = Pass({Path(3), Path(1)});
    // Posts total four: two in the first pass, one for the resend, and one failed post, so Path(1)
    // was not tried in the failed pass.
    EXPECT_EQ(hub.posts.size(), 4u);
    EXPECT_EQ(report.lines[0].kind, ShareOutcomeKind::Queued);
    EXPECT_EQ(report.lines[1].kind, ShareOutcomeKind::Queued);
    EXPECT_EQ(Waiting().size(), 2u);
    EXPECT_NE(report.status.find("waiting in the outbox"), std::string::npos) << report.status;
    report = Pass({Path(3), Path(1)});
    EXPECT_EQ(report.lines[0].kind, ShareOutcomeKind::Stored);
    // The next pass sends each once: result 3 is new and result 1 was already on the hub.
    EXPECT_EQ(report.lines[1].kind, ShareOutcomeKind::AlreadyStored);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(hub.stored.size(), 3u);

    // A file that is no result never reaches the outbox.
    files.AddFile(kResults + "result_9.json", "{\"format\": \"framewr");
    report = Pass({kResults + "result_9.json", kResults + "gone.json"});
    // Truncated JSON and a missing file both end as NotSent, and the reason names the file.
    EXPECT_EQ(report.lines[0].kind, ShareOutcomeKind::NotSent);
    EXPECT_EQ(report.lines[1].kind, ShareOutcomeKind::NotSent);
    EXPECT_NE(report.lines[1].reason.find("gone.json"), std::string::npos);
    EXPECT_TRUE(Waiting().empty());
}

// A revoked token keeps the results and stops sending until a new token is
// given; then they go, once.
TEST_F(ShareWindowEngineTest, ARevokedTokenKeepsTheResultsUntilANewOneComes) {
    // The scripted hub answers that the token is revoked.
    hub.script = {HubBehaviour::TokenRevoked};
    ShareReport report = Pass({Path(1)});
    EXPECT_EQ(report.lines[0].kind, ShareOutcomeKind::TokenRefused);
    EXPECT_EQ(Waiting().size(), 1u);
    EXPECT_TRUE(settings.TokenRefused());

    // After a refusal no request goes out, so the post count must not grow.
    const std::size_t posts = hub.posts.size();
    report = Pass({Path(1), Path(2)});
    EXPECT_EQ(hub.posts.size(), posts);
    // Result 2 is held as TokenRefused without being sent and waits beside result 1.
    EXPECT_EQ(report.lines[1].kind, ShareOutcomeKind::TokenRefused);
    EXPECT_EQ(Waiting().size(), 2u);

    // Setting a token, even the same one, lifts the refusal so the held results go.
    ASSERT_FALSE(service.SetToken(kToken));
    report = Pass({Path(1), Path(2)});
    EXPECT_EQ(report.lines[0].kind, ShareOutcomeKind::Stored);
    EXPECT_EQ(report.lines[1].kind, ShareOutcomeKind::Stored);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(hub.stored.size(), 2u);
}

}  // namespace
}  // namespace fw::testing
