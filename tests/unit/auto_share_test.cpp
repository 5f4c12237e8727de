#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/auto_share.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_hub.h"
#include "fakes/fake_platform.h"
#include "result_record_builders.h"
#include "results/result_file.h"
#include "results/result_id.h"
#include "settings/settings_store.h"
#include "share/outbox.h"
#include "share/retry_schedule.h"
#include "share/share_settings.h"

namespace fw::testing {
namespace {

constexpr const char* kKey = "\\SOFTWARE\\Brimvale\\Tallyrun";
const std::string kResults = "c:\\framewright\\benchmark\\";

// The uploads after each run over a hub in memory. The thread beside the
// window and the window's own queue are lists the test runs by hand, so that
// it sees what happens on which side and when.
class AutoShareTest : public ::testing::Test {
protected:
    AutoShareTest() {
        registry.AddKey(kKey);
        files.AddFolder(kResults);
        EXPECT_TRUE(settings.SetHubAddress("http://hub.test/"));
        EXPECT_TRUE(settings.SetToken(hub.token));
        settings.GiveConsent(*settings.Hub());
        settings.SetUploadAfterRun(true);
    }

    // A run's report and the result file beside it.
    std::string FinishRun(int n) {
        ResultRecord record = MakeRecord({{"1024", {30.0 + n, 31.0}}});
        std::array<std::uint8_t, 16> bytes{};
        bytes[0] = static_cast<std::uint8_t>(n);
        record.resultId = UuidV4Text(bytes);
        const std::string stem = kResults + "result_" + std::to_string(n);
        files.AddFile(stem + ".json", ResultJson(record));
        files.AddFile(stem + ".htm", "<html>");
        return stem + ".htm";
    }

    static void RunAll(std::deque<std::function<void()>>& queue) {
        while (!queue.empty()) {
            auto work = std::move(queue.front());
            queue.pop_front();
            work();
        }
    }
    // Runs the work beside the window, then what it handed back, until both
    // are done.
    void RunBeside() {
        while (!beside.empty() || !windowQueue.empty()) {
            RunAll(beside);
            RunAll(windowQueue);
        }
    }

    std::size_t Waiting() { return Outbox(files, OutboxFolder(kResults)).Waiting().size(); }

    FakeRegistry registry;
    FakeFileSystem files;
    FakeSecretProtector protector;
    FakeHub hub;
    SettingsStore store{registry};
    ShareSettings settings{store, protector};
    std::deque<std::function<void()>> beside;
    std::deque<std::function<void()>> windowQueue;
    std::vector<std::string> trace;
    std::vector<std::string> status;
    std::vector<std::string> told;
    long long now = 1000;
    AutoShare autoShare{
        settings, files, hub,
        AutoShareServices{
            [] { return kResults; }, [this](const std::string& line) { trace.push_back(line); },
            [this](const std::string& line) { status.push_back(line); },
            [this](const std::string& line) { told.push_back(line); }, [this] { return now; },
            BesideTheWindow{
                [this](std::function<void()> work) { beside.push_back(std::move(work)); },
                [this](std::function<void()> work) { windowQueue.push_back(std::move(work)); }}}};
};

TEST(ResultFileOfReport, TakesTheJsonBesideTheReport) {
    EXPECT_EQ(ResultFileOfReport("c:\\r\\result_143005__09_12_2008.htm"),
              "c:\\r\\result_143005__09_12_2008.json");
    EXPECT_EQ(ResultFileOfReport("c:\\r.d\\result"), "c:\\r.d\\result.json");
}

TEST(StatusLineWith, PutsTheStatusAfterTheRunsMessageInPlaceOfAnEarlierOne) {
    struct Case {
        std::string caption, status, shown;
    };
    const Case cases[] = {
        {"", "1 result shared", "Sharing: 1 result shared"},
        {"The benchmarking is successful.", "1 result shared",
         "The benchmarking is successful. Sharing: 1 result shared"},
        {"The benchmarking is successful. Sharing: the hub cannot be reached", "2 results shared",
         "The benchmarking is successful. Sharing: 2 results shared"},
        {"Sharing: 1 result shared", "Nothing to share", "Sharing: Nothing to share"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusLineWith(c.caption, c.status), c.shown) << c.caption;
    }
}

// A finished run's result waits in the outbox only when the user asked for
// uploads after each run, and it leaves beside the window's thread.
TEST_F(AutoShareTest, FinishedRunIsQueuedThenSentBesideTheWindow) {
    settings.SetUploadAfterRun(false);
    autoShare.AfterRun(true, FinishRun(1));
    EXPECT_EQ(Waiting(), 0u) << "off by default: nothing is queued";
    EXPECT_TRUE(beside.empty());

    settings.SetUploadAfterRun(true);
    autoShare.AfterRun(true, FinishRun(2));
    EXPECT_EQ(Waiting(), 1u);
    EXPECT_TRUE(hub.posts.empty()) << "nothing is sent on the window's thread";
    EXPECT_TRUE(autoShare.Busy());
    RunBeside();
    EXPECT_FALSE(autoShare.Busy());
    EXPECT_EQ(hub.stored.size(), 1u);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(status, std::vector<std::string>{"1 result shared"});
    EXPECT_EQ(trace.back(), "Sharing: 1 result shared");
    EXPECT_TRUE(told.empty());

    // A run that did not finish queues nothing; an empty outbox sends nothing.
    FinishRun(3);
    autoShare.AfterRun(false, kResults + "result_3.htm");
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_TRUE(beside.empty());
    EXPECT_EQ(autoShare.WhyNotSent(), "nothing waits in the outbox");
}

// Start-up sends what an earlier start left; nothing goes without consent.
TEST_F(AutoShareTest, StartUpSendsWhatWaitsWhenTheSettingsAllow) {
    settings.SetUploadAfterRun(false);
    const std::string report = FinishRun(1);
    settings.SetUploadAfterRun(true);
    ASSERT_TRUE(autoShare.QueueFinishedRun(ResultFileOfReport(report)));
    settings.SetHubAddress("http://other.test/");
    EXPECT_FALSE(autoShare.SendWaiting());
    EXPECT_TRUE(beside.empty());
    EXPECT_EQ(autoShare.WhyNotSent(), "Sharing with http://other.test:80/ has not been agreed to.");

    settings.SetHubAddress("http://hub.test/");
    EXPECT_TRUE(autoShare.SendWaiting());
    RunBeside();
    EXPECT_EQ(hub.stored.size(), 1u);
    EXPECT_EQ(hub.posts.size(), 1u);
}

// A hub that cannot be reached is tried again no sooner than the schedule
// says, and then the result goes once.
TEST_F(AutoShareTest, UnreachableHubIsRetriedAfterTheBackOff) {
    hub.script = {HubBehaviour::NoAnswer};
    autoShare.AfterRun(true, FinishRun(1));
    RunBeside();
    EXPECT_EQ(status.back(), "the hub cannot be reached; 1 result waiting in the outbox");
    EXPECT_EQ(Waiting(), 1u);

    now += RetrySchedule::kFirstWait - 1;
    autoShare.AfterRun(true, FinishRun(2));
    EXPECT_TRUE(beside.empty()) << "too soon after the hub could not be reached";
    EXPECT_EQ(Waiting(), 2u) << "the new result still waits in the outbox";

    now += 1;
    EXPECT_TRUE(autoShare.SendWaiting());
    RunBeside();
    EXPECT_EQ(hub.stored.size(), 2u);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(status.back(), "2 results shared");
}

// A refused token is told once; later runs send nothing until a new token.
TEST_F(AutoShareTest, RefusedTokenIsToldOnceAndNothingIsSentUntilItChanges) {
    hub.script = {HubBehaviour::TokenRevoked};
    autoShare.AfterRun(true, FinishRun(1));
    RunBeside();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("refused the rig token"), std::string::npos);
    EXPECT_EQ(Waiting(), 1u);

    const std::size_t posts = hub.posts.size();
    autoShare.AfterRun(true, FinishRun(2));
    RunBeside();
    EXPECT_EQ(hub.posts.size(), posts) << "not retried while the token is refused";
    EXPECT_EQ(told.size(), 1u) << "the user is told once";
    EXPECT_EQ(Waiting(), 2u);

    ASSERT_TRUE(settings.SetToken(hub.token));
    EXPECT_TRUE(autoShare.SendWaiting());
    RunBeside();
    EXPECT_EQ(hub.stored.size(), 2u);
    EXPECT_EQ(told.size(), 1u);
}

// A run ending while a pass is under way is not sent twice at once: its
// result goes in a pass of its own once the first one is settled.
TEST_F(AutoShareTest, ResultQueuedDuringAPassGoesAfterIt) {
    autoShare.AfterRun(true, FinishRun(1));
    ASSERT_EQ(beside.size(), 1u);
    RunAll(beside);  // the pass has sent; the window has not yet taken its report
    autoShare.AfterRun(true, FinishRun(2));
    EXPECT_TRUE(beside.empty()) << "one pass at a time";
    EXPECT_EQ(autoShare.WhyNotSent(), "a pass of uploads is under way");
    EXPECT_EQ(hub.stored.size(), 1u);
    RunBeside();
    EXPECT_EQ(hub.stored.size(), 2u);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_FALSE(autoShare.Busy());
    EXPECT_EQ(autoShare.WhyNotSent(), "") << "the second pass went";
}

}  // namespace
}  // namespace fw::testing
