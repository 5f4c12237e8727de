// The order of a plan's entries over its journal: a plan killed after any
// step of any entry goes on at its first unfinished entry, runs each entry to
// an end once, and leaves one summary row per entry.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "fakes/fake_file_system.h"
#include "run/plan/plan_runner.h"

namespace fw {
namespace {

using testing::FakeFileSystem;

const std::string kPlanPath = "C:\\plans\\night.ini";
const std::string kResults = "C:\\results\\";

Plan ThreeEntryPlan() {
    Plan plan;
    plan.file = kPlanPath;
    plan.textHash = std::string(64, 'b');
    for (const char* name : {"Low", "High", "CPU"}) {
        PlanEntry entry;
        entry.name = name;
        entry.values.push_back({"Quality", name[0] == 'L' ? "1" : "3", 2});
        plan.entries.push_back(entry);
    }
    return plan;
}

// How each entry's run ends when it is played.
enum class Play { Finish, Fail };

// One step of a plan as the program takes it, so that a kill can fall
// between any two.
enum class Step { Open, Begin, End };

class PlanRunnerTest : public ::testing::Test {
protected:
    PlanRunnerTest() { Reset(); }

    // A machine that has not run the plan yet.
    void Reset() {
        disk = std::make_unique<FakeFileSystem>();
        disk->AddFolder("C:\\plans");
        disk->AddFolder(kResults);
        runs.clear();
        finished = false;
    }

    // Runs the plan from a fresh start of the program until it has ended or
    // `killAfter` steps were taken; returns the steps taken.
    int RunPlan(const std::vector<Play>& plays, int killAfter, bool restart = false) {
        PlanRunner runner(*disk, plan);
        int steps = 0;
        runner.Open(restart);
        if (++steps == killAfter) {
            return steps;
        }
        // Three entries take three begins and a last look; more is a fault.
        for (int begins = 0; begins < 8; ++begins) {
            bool recorded = false;
            const auto next = runner.BeginNext(&recorded);
            EXPECT_TRUE(recorded);
            if (!next) {
                runner.WriteSummary(kResults);
                finished = true;
                return steps;
            }
            ++runs[*next];
            if (++steps == killAfter) {
                return steps;
            }
            if (plays[*next] == Play::Finish) {
                runner.Finished(kResults + "result_" + std::to_string(*next + 1) + ".htm",
                                {{"1024\xD7"
                                  "768",
                                  2, 30.0 + static_cast<double>(*next), 40, 1, 29, 31}});
            } else {
                runner.Failed("Benchmark aborted!");
            }
            if (++steps == killAfter) {
                return steps;
            }
        }
        ADD_FAILURE() << "the plan does not end";
        return steps;
    }

    std::vector<PlanEntryOutcome> Outcomes() {
        PlanRunner runner(*disk, plan);
        runner.Open(false);
        return runner.Outcomes();
    }

    std::unique_ptr<FakeFileSystem> disk;
    Plan plan = ThreeEntryPlan();
    std::map<std::size_t, int> runs;
    bool finished = false;
};

TEST_F(PlanRunnerTest, RunsEveryEntryOnceAndWritesTheSummary) {
    RunPlan({Play::Finish, Play::Fail, Play::Finish}, -1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(runs, (std::map<std::size_t, int>{{0, 1}, {1, 1}, {2, 1}}));
    const auto outcomes = Outcomes();
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].state, EntryState::Finished);
    EXPECT_EQ(outcomes[0].reportPath, kResults + "result_1.htm");
    EXPECT_EQ(outcomes[1].state, EntryState::Failed);
    EXPECT_EQ(outcomes[1].reason, "Benchmark aborted!");
    EXPECT_EQ(outcomes[2].state, EntryState::Finished);
    const auto html = disk->ReadFile(kResults + "night_summary.htm");
    const auto csv = disk->ReadFile(kResults + "night_summary.csv");
    ASSERT_TRUE(html && csv);
    EXPECT_NE(html->find("result_1.htm"), std::string::npos);
    EXPECT_NE(html->find("Benchmark aborted!"), std::string::npos);
    EXPECT_NE(html->find("Benchmark plan night<"), std::string::npos);
}

// A kill after every step of every entry, then a new start: each entry ends
// exactly once, none is run again after it ended, and the summary has all three.
TEST_F(PlanRunnerTest, AKillAfterAnyStepResumesAtTheFirstUnfinishedEntry) {
    const std::vector<Play> plays{Play::Finish, Play::Fail, Play::Finish};
    // Open, then begin and end for each of three entries, then the summary.
    for (int killAfter = 1; killAfter <= 7; ++killAfter) {
        SCOPED_TRACE("killed after step " + std::to_string(killAfter));
        Reset();
        RunPlan(plays, killAfter);
        EXPECT_FALSE(finished);
        RunPlan(plays, -1);
        EXPECT_TRUE(finished);
        const auto outcomes = Outcomes();
        ASSERT_EQ(outcomes.size(), 3u);
        EXPECT_EQ(outcomes[0].state, EntryState::Finished);
        EXPECT_EQ(outcomes[1].state, EntryState::Failed);
        EXPECT_EQ(outcomes[2].state, EntryState::Finished);
        // An entry runs twice only when the kill fell inside its run.
        for (std::size_t entry = 0; entry < 3; ++entry) {
            const bool killedInside = killAfter == 2 + 2 * static_cast<int>(entry);
            EXPECT_EQ(runs[entry], killedInside ? 2 : 1) << "entry " << entry;
        }
        EXPECT_TRUE(disk->FileExists(kResults + "night_summary.csv"));
    }
}

// An entry ends once, however it ends: what is told after that is not
// recorded and does not change it.
TEST_F(PlanRunnerTest, AnEntryEndsOnce) {
    using End = std::function<bool(PlanRunner&)>;
    const End finish = [](PlanRunner& r) { return r.Finished(kResults + "result_1.htm", {}); };
    const End fail = [](PlanRunner& r) { return r.Failed("Benchmark aborted!"); };
    const End stop = [](PlanRunner& r) { return r.Stopped(); };
    const struct {
        const char* name;
        End first;
        EntryState state;
    } cases[] = {{"finished", finish, EntryState::Finished},
                 {"failed", fail, EntryState::Failed},
                 {"stopped", stop, EntryState::Started}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        PlanRunner runner(*disk, plan);
        runner.Open(false);
        ASSERT_EQ(runner.BeginNext(nullptr), std::optional<std::size_t>(0));
        EXPECT_TRUE(c.first(runner));
        for (const End& later : {finish, fail, stop}) {
            EXPECT_FALSE(later(runner));
        }
        EXPECT_EQ(Outcomes()[0].state, c.state);
    }
}

TEST_F(PlanRunnerTest, RestartRunsEveryEntryAgain) {
    RunPlan({Play::Finish, Play::Finish, Play::Finish}, -1);
    runs.clear();
    // Without /restart an ended plan runs nothing and only writes its summary again.
    RunPlan({Play::Finish, Play::Finish, Play::Finish}, -1);
    EXPECT_TRUE(runs.empty());
    RunPlan({Play::Finish, Play::Finish, Play::Finish}, -1, true);
    EXPECT_EQ(runs, (std::map<std::size_t, int>{{0, 1}, {1, 1}, {2, 1}}));
}

TEST_F(PlanRunnerTest, AnEntryInterruptedTwiceIsRecordedAsFailed) {
    RunPlan({Play::Finish, Play::Finish, Play::Finish}, 2);
    RunPlan({Play::Finish, Play::Finish, Play::Finish}, 2);
    RunPlan({Play::Finish, Play::Finish, Play::Finish}, -1);
    EXPECT_EQ(runs[0], 2) << "the entry that brought the machine down is not tried a third time";
    const auto outcomes = Outcomes();
    EXPECT_EQ(outcomes[0].state, EntryState::Failed);
    EXPECT_EQ(outcomes[1].state, EntryState::Finished);
}

TEST_F(PlanRunnerTest, AJournalThatCannotBeWrittenRunsNothing) {
    disk->MakeReadOnly("C:\\plans");
    PlanRunner runner(*disk, plan);
    EXPECT_FALSE(runner.Open(false).journalWritten);
    bool recorded = true;
    EXPECT_FALSE(runner.BeginNext(&recorded));
    EXPECT_FALSE(recorded);
}

}  // namespace
}  // namespace fw
