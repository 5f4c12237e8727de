#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "fakes/fake_hub.h"
#include "result_record_builders.h"
#include "results/result_file.h"
#include "results/result_id.h"
#include "share/hub_address.h"
#include "share/outbox.h"
#include "share/retry_schedule.h"
#include "share/share_payload.h"
#include "share/share_status.h"

namespace fw::testing {
namespace {

const std::string kResults = "c:\\bench\\";
const std::string kOutbox = "c:\\bench\\outbox\\";

// The result file of run `n`, with an identifier of its own unless `withId`
// is false (a file of an earlier Framewright, known by its hash).
std::string ResultFile(int n, bool withId = true) {
    ResultRecord record = MakeRecord({{"1024", {30.0 + n, 31.0}}});
    record.timestamp = "1430" + std::to_string(10 + n % 50) + "__09_12_2008";
    if (withId) {
        std::array<std::uint8_t, 16> bytes{};
        bytes[0] = static_cast<std::uint8_t>(n);
        bytes[1] = static_cast<std::uint8_t>(n >> 8);
        record.resultId = UuidV4Text(bytes);
    }
    record.options.note = "run " + std::to_string(n);
    return ResultJson(record);
}

SharePayload Payload(int n, bool withId = true) {
    SharePayload payload = MakeSharePayload(ResultFile(n, withId), "result.json", false);
    EXPECT_EQ(payload.error, "");
    return payload;
}

struct World {
    FakeFileSystem files;
    FakeHub hub;
    ShareTarget target{*ParseHubAddress("http://hub.test:8080/"), hub.token};

    World() { files.AddFolder(kResults); }
    OutboxPass Send() {
        Outbox outbox(files, OutboxFolder(kResults));
        UploadClient client(hub);
        return outbox.Send(client, target);
    }
    std::vector<std::string> Waiting() { return Outbox(files, OutboxFolder(kResults)).Waiting(); }
};

// What each answer of the hub leaves: where the result is afterwards, what
// the pass says, and whether the next pass sends it again.
TEST(Outbox, EachAnswerOfTheHubLeavesTheResultWhereItBelongs) {
    struct Case {
        const char* name;
        HubBehaviour answer;
        bool waiting;       // still in the outbox
        bool refusedAside;  // in Outbox\Refused with its reason
        bool tokenRefused;
        bool unreachable;
        int retryAfter;
    };
    const Case cases[] = {
        {"stored", HubBehaviour::Normal, false, false, false, false, 0},
        {"no answer", HubBehaviour::NoAnswer, true, false, false, true, 0},
        {"answer lost after storing", HubBehaviour::LostAfterStore, true, false, false, true, 0},
        {"busy", HubBehaviour::Busy, true, false, false, true, 5},
        {"too many", HubBehaviour::TooMany, true, false, false, true, 60},
        {"garbage", HubBehaviour::Garbage, true, false, false, true, 0},
        {"token revoked", HubBehaviour::TokenRevoked, true, false, true, false, 0},
        {"unsound result", HubBehaviour::Unsound, false, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        const SharePayload payload = Payload(1);
        ASSERT_TRUE(Outbox(world.files, OutboxFolder(kResults)).Add(payload));
        world.hub.script = {c.answer};
        const OutboxPass pass = world.Send();

        EXPECT_EQ(world.files.FileExists(kOutbox + payload.key + ".json"), c.waiting);
        EXPECT_EQ(world.files.FileExists(kOutbox + "refused\\" + payload.key + ".json"),
                  c.refusedAside);
        EXPECT_EQ(pass.tokenRefused, c.tokenRefused);
        EXPECT_EQ(pass.unreachable, c.unreachable);
        EXPECT_EQ(pass.retryAfterSeconds, c.retryAfter);
        EXPECT_EQ(pass.waiting, c.waiting ? 1 : 0);
        EXPECT_EQ(pass.traceLines.size(), 1u);
        if (c.refusedAside) {
            EXPECT_EQ(world.files.ReadFile(kOutbox + "refused\\" + payload.key + ".txt"),
                      "resolutions[0].size is no size\r\n");
        }
        // The next pass, with the hub well: what waited arrives, once.
        world.Send();
        EXPECT_EQ(world.Waiting(), std::vector<std::string>{});
        EXPECT_EQ(world.hub.stored.count(payload.key), c.refusedAside ? 0u : 1u);
    }
}

// A pass stops at the first answer that says the next result would fare no
// better, and leaves the rest waiting.
TEST(Outbox, APassStopsWhenTheHubCannotTakeMore) {
    for (HubBehaviour stop : {HubBehaviour::NoAnswer, HubBehaviour::TokenRevoked}) {
        World world;
        Outbox outbox(world.files, OutboxFolder(kResults));
        for (int n = 1; n <= 3; ++n) {
            outbox.Add(Payload(n));
        }
        world.hub.script = {HubBehaviour::Normal, stop};
        const OutboxPass pass = world.Send();
        EXPECT_EQ(world.hub.posts.size(), 2u);
        EXPECT_EQ(pass.sent, 1);
        EXPECT_EQ(pass.waiting, 2);
        EXPECT_EQ(ShareStateText(pass.results[0]),
                  "http://hub.test/results/" + pass.results[0].key);
        EXPECT_EQ(ShareStateText(pass.results[1]).rfind("waiting in the outbox", 0), 0u);
    }
}

// A file that is no result, or holds another result than its name says, is
// set aside with the reason and never sent.
TEST(Outbox, DamagedFilesAreSetAsideWithTheirReason) {
    World world;
    const SharePayload payload = Payload(1);
    const std::string other = Payload(2).key;
    world.files.AddFile(kOutbox + payload.key + ".json", payload.body.substr(0, 40));
    world.files.AddFile(kOutbox + other + ".json", payload.body);
    const OutboxPass pass = world.Send();
    EXPECT_EQ(pass.damaged, 2);
    EXPECT_TRUE(world.hub.posts.empty());
    EXPECT_EQ(world.Waiting(), std::vector<std::string>{});
    EXPECT_EQ(world.files.ReadFile(kOutbox + "damaged\\" + payload.key + ".json"),
              payload.body.substr(0, 40));
    const auto reason = world.files.ReadFile(kOutbox + "damaged\\" + other + ".txt");
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("another result"), std::string::npos);
    EXPECT_NE(ShareStatusText(pass).find("2 results damaged"), std::string::npos);
}

// A program stopped in the middle of an atomic write leaves its temporary
// file; the next pass removes such leftovers in the outbox and beside it,
// keeps one a write still holds open, and sends what waits as ever.
TEST(Outbox, APassRemovesTemporaryFilesLeftByAnUnfinishedWrite) {
    World world;
    const SharePayload payload = Payload(1);
    Outbox(world.files, OutboxFolder(kResults)).Add(payload);
    const std::vector<std::string> leftovers = {
        kOutbox + payload.key + ".json.1234-5678.tmp",
        kOutbox + Payload(2).key + ".json.1234-5679.TMP",
        kOutbox + "refused\\" + payload.key + ".txt.99-1.tmp",
        kOutbox + "damaged\\" + payload.key + ".json.99-2.tmp",
    };
    for (const std::string& path : leftovers) {
        world.files.AddFile(path, "{\"half");
    }
    const std::string underWay = kOutbox + Payload(3).key + ".json.42-1.tmp";
    world.files.AddFile(underWay, "{");
    world.files.HoldOpen(underWay);

    const OutboxPass pass = world.Send();
    for (const std::string& path : leftovers) {
        EXPECT_FALSE(world.files.FileExists(path)) << path;
    }
    EXPECT_TRUE(world.files.FileExists(underWay));
    EXPECT_EQ(pass.sent, 1);
    EXPECT_EQ(pass.damaged, 0);
    EXPECT_EQ(world.hub.stored.count(payload.key), 1u);
    EXPECT_EQ(std::count_if(pass.traceLines.begin(), pass.traceLines.end(),
                            [](const std::string& line) {
                                return line.find("left by a write that did not finish") !=
                                       std::string::npos;
                            }),
              4);
}

// A result of an earlier Framewright has no identifier: it is known by the
// hash of what is sent, which the outbox keeps byte for byte.
TEST(Outbox, AResultWithoutIdentifierIsSentUnderTheHashOfItsBytes) {
    World world;
    const SharePayload payload = Payload(7, false);
    EXPECT_EQ(payload.key, ResultContentHash(payload.body));
    Outbox(world.files, OutboxFolder(kResults)).Add(payload);
    world.hub.script = {HubBehaviour::LostAfterStore};
    world.Send();
    world.Send();
    EXPECT_EQ(world.hub.stored.size(), 1u);
    EXPECT_EQ(world.hub.stored.count(payload.key), 1u);
    EXPECT_EQ(world.Waiting(), std::vector<std::string>{});
}

// The request carries the token and the type, and goes to the hub's API.
TEST(Outbox, TheUploadGoesToTheApiWithTheToken) {
    World world;
    world.target.hub = *ParseHubAddress("http://hub.test:8080/lab");
    Outbox(world.files, OutboxFolder(kResults)).Add(Payload(1));
    world.Send();
    EXPECT_EQ(world.hub.lastAddress, "http://hub.test:8080/lab/api/v1/results");
    ASSERT_EQ(world.hub.lastHeaders.size(), 2u);
    EXPECT_EQ(world.hub.lastHeaders[0].name, "Content-Type");
    EXPECT_EQ(world.hub.lastHeaders[0].value, "application/json");
    EXPECT_EQ(world.hub.lastHeaders[1].value, "Bearer " + world.hub.token);
}

// Seeded random walks: results queued, hub answers of every kind, the program
// killed between any two changes of its files, restarts. After every step
// each result queued is on the hub or in the outbox (never lost); a result the
// hub confirmed leaves the outbox at once, and is sent again only when the
// program was killed before it could remove it (never doubled); a last pass
// with a well hub leaves the outbox empty and every result on the hub once.
TEST(Outbox, RandomWalksNeverLoseNorDoubleAResult) {
    const HubBehaviour answers[] = {
        HubBehaviour::Normal,         HubBehaviour::Normal,       HubBehaviour::NoAnswer,
        HubBehaviour::LostAfterStore, HubBehaviour::Busy,         HubBehaviour::TooMany,
        HubBehaviour::Garbage,        HubBehaviour::TokenRevoked,
    };
    struct Killed {};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        World world;
        std::set<std::string> queued;
        // Confirmed by the hub while a killed program still had them waiting.
        std::set<std::string> mayGoAgain;
        int nextResult = 1;
        int changesUntilKill = -1;
        world.files.beforeChange = [&](const std::string&) {
            if (changesUntilKill > 0 && --changesUntilKill == 0) {
                throw Killed{};
            }
        };
        for (int step = 0; step < 40; ++step) {
            // A kill may come at any change of the files within this step.
            changesUntilKill = random() % 3 == 0 ? static_cast<int>(random() % 4) + 1 : -1;
            bool killed = false;
            try {
                if (random() % 2 == 0) {
                    const SharePayload payload = Payload(nextResult, random() % 4 != 0);
                    ++nextResult;
                    // Queued counts once the add could have finished; a kill
                    // before that leaves the result file where it was.
                    if (Outbox(world.files, OutboxFolder(kResults)).Add(payload)) {
                        queued.insert(payload.key);
                    }
                } else {
                    for (int i = static_cast<int>(random() % 3); i > 0; --i) {
                        world.hub.script.push_back(answers[random() % std::size(answers)]);
                    }
                    const std::set<std::string> before = world.hub.acknowledged;
                    const std::size_t postsBefore = world.hub.posts.size();
                    world.Send();
                    for (std::size_t i = postsBefore; i < world.hub.posts.size(); ++i) {
                        const std::string& key = world.hub.posts[i];
                        EXPECT_TRUE(before.count(key) == 0 || mayGoAgain.count(key) > 0)
                            << key << " sent again after the hub confirmed it";
                    }
                }
            } catch (const Killed&) {
                // The program is gone; the next step is a new start from the files.
                killed = true;
            }
            changesUntilKill = -1;
            world.hub.script.clear();
            const std::vector<std::string> waiting = world.Waiting();
            for (const std::string& key : queued) {
                const bool inOutbox =
                    std::find(waiting.begin(), waiting.end(), key) != waiting.end();
                EXPECT_TRUE(inOutbox || world.hub.stored.count(key) > 0) << key << " lost";
                if (inOutbox && world.hub.acknowledged.count(key) > 0) {
                    EXPECT_TRUE(killed || mayGoAgain.count(key) > 0)
                        << key << " kept after the hub confirmed it";
                    mayGoAgain.insert(key);
                }
            }
        }
        world.Send();
        EXPECT_EQ(world.Waiting(), std::vector<std::string>{});
        EXPECT_EQ(world.hub.stored.size(), queued.size());
        for (const std::string& key : queued) {
            EXPECT_EQ(world.hub.stored.count(key), 1u) << key;
        }
        for (const FakeFileSystem::Loss& loss : world.files.losses) {
            // Only what the hub holds ever leaves the outbox.
            const std::string name = loss.path.substr(kOutbox.size());
            EXPECT_EQ(world.hub.stored.count(name.substr(0, name.size() - 5)), 1u) << loss.path;
        }
    }
}

// Waits grow from the first to the longest, a busy hub's wish counts, and
// reaching the hub starts again from nothing.
TEST(RetrySchedule, WaitsGrowThenStayAtTheLongest) {
    RetrySchedule schedule;
    EXPECT_TRUE(schedule.Due(0));
    std::vector<long long> waits;
    for (int i = 0; i < 8; ++i) {
        schedule.Failed(1000);
        waits.push_back(schedule.NextTry() - 1000);
    }
    EXPECT_EQ(waits, (std::vector<long long>{30, 60, 120, 240, 480, 960, 1800, 1800}));
    EXPECT_FALSE(schedule.Due(1000 + 1799));
    EXPECT_TRUE(schedule.Due(1000 + 1800));
    schedule.Reached();
    EXPECT_TRUE(schedule.Due(0));
    schedule.Failed(0, 3600);
    EXPECT_EQ(schedule.NextTry(), 3600);
    schedule.Reached();
    schedule.Failed(0);
    EXPECT_EQ(schedule.NextTry(), 30);
}

}  // namespace
}  // namespace fw::testing
