// /run and /plan FILE through the real form, run and journal over fake
// services: exit codes, console lines, no dialog that waits, and a plan that
// leaves the stored settings alone and resumes after a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/run_controller.h"
#include "app/unattended_dialogs.h"
#include "app/unattended_plan.h"
#include "app/unattended_session.h"
#include "common/text.h"
#include "fakes/fake_hub.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_surfaces.h"

namespace fw::testing {
namespace {

// These are the paths the fixture seeds. kResults is where reports, result files, plan summaries
// and the Outbox folder end up.
const std::string kBin = std::string(kInstallDir) + "Bin64\\";
const std::string kConfig = std::string(kInstallDir) + "Game\\Config\\";
const std::string kLevels = std::string(kInstallDir) + "Game\\Levels\\";
// This is the user documents folder where the game keeps its own settings file; the snapshot
// compare checks that the file comes back unchanged.
const std::string kDocs = "C:\\Users\\Ann\\Documents\\My Games\\Crysis\\";
const std::string kResults = std::string(kProgramFolder) + "Benchmark\\";
// The plan file. Its journal is this path plus ".journal", and its summaries are named after the
// plan (night_summary.htm and .csv).
const std::string kPlan = "C:\\plans\\night.ini";

// Builds a demo log in the form the game writes: a banner line, one block per run, and an end line
// with the run count. Run i has average base+i, a minimum 10 below it and a maximum 10 above it.
// For runs=1 and base=40 that gives minimum 30, average 40 and maximum 50, as the first console
// check shows.
std::string DemoLog(int runs, int base) {
    std::string log =
        std::string(62, '=') +
        "\r\nTimeDemo Play Started , (Total Frames: 2000, Recorded Time: 111.86s)\r\n";
    for (int i = 0; i < runs; ++i) {
        const int avg = base + i;
        log += "!TimeDemo Run " + std::to_string(i) +
               " Finished.\r\n    Play Time: 61.29s, Average FPS: " + std::to_string(avg) +
               ".00\r\n    Min FPS: " + std::to_string(avg - 10) +
               ".00 at frame 1955, Max FPS: " + std::to_string(avg + 10) +
               ".00 at frame 78\r\n    Average Tri/Sec: -13398170, Tri/Frame: -410563\r\n"
               "    Recorded/Played Tris ratio: -2.23\r\n";
    }
    return log + "TimeDemo Play Ended, (" + std::to_string(runs) + " Runs Performed)\r\n" +
           std::string(62, '=') + "\r\n";
}

// The fixture seeds a game install (executable, autoexec.cfg, GPU benchmark config, the island
// demo, an empty ice level folder and the user settings file) and stored options: both resolutions
// on, quality 2, one run, demo 1 and CPU demo 1. Launch then drives the real form and run
// controller through UnattendedSession, collecting console lines, log lines and exit codes.
class UnattendedTest : public FormFixture {
public:
    using FormFixture::fake;
    using FormFixture::Setting;

    UnattendedTest() {
        auto& fs = fake.files;
        fs.AddFile(kBin + "Crysis.exe", "game");
        fs.AddFile(std::string(kInstallDir) + "autoexec.cfg", "user autoexec\r\n");
        fs.AddFile(kConfig + "benchmark_gpu.cfg", "gpu cfg");
        fs.AddFile(kLevels + "island\\benchmark_gpu.tmd", "demo");
        fs.AddFolder(kLevels + "ice");
        fs.AddFile(kDocs + "game.cfg", "user game.cfg");
        fs.AddFolder("C:\\plans");
        Setting("1024", "1");
        Setting("1280", "1");
        Setting("Quality", "2");
        Setting("RunNumber", "1");
        Setting("Demo", "1");
        Setting("DemoCPU", "1");
    }

    // Starts the program as main.cpp does for these arguments.
    void Launch(std::vector<std::string> arguments) {
        // The test stops at once if the arguments do not parse, and shows the parser's error.
        CommandArgsResult parsed = ParseCommandArgs(arguments);
        ASSERT_TRUE(parsed.args) << parsed.error;
        args = *parsed.args;
        // The quiet dialogs go into the platform in place of the fake's dialogs, and what they say
        // goes to the log lines. Tests then check that fake.dialogs stayed empty.
        quiet = std::make_unique<UnattendedDialogs>(
            [this](const std::string& line) { logLines.push_back(line); });
        quietPlatform = std::make_unique<Platform>(
            Platform{fake.registry, fake.files, fake.os, fake.displayModes, *quiet, fake.clock,
                     fake.locale, fake.shell, fake.processes, fake.system, fake.random});
        form = std::make_unique<TForm1>(*quietPlatform, host, false);
        form->NoSplash = args.noSplash;
        UnattendedOutput output;
        output.console = [this](const std::string& line) { console.push_back(line); };
        output.log = [this](const std::string& line) { logLines.push_back(line); };
        // Each end appends its code, so a program that ended twice would show two codes.
        output.end = [this](ExitCode code) { exitCodes.push_back(static_cast<int>(code)); };
        // A plan's upload posts its outcome from a thread of its own.
        output.post = [this](std::function<void()> work) {
            // The lock is needed because an upload thread may push here while Pump pops on the
            // test thread.
            std::lock_guard lock(postedLock);
            posted.push_back(std::move(work));
        };
        // Only tests that set shareServices give the session the protector and hub; the others run
        // with neither.
        if (shareServices) {
            output.protector = &protector;
            output.poster = &hub;
        }
        session = std::make_unique<UnattendedSession>(args, *form, std::move(output));
        // The controller reports to the session's view, so the session sees each run's progress
        // and end.
        run = std::make_unique<RunController>(*form, surfaces, &session->View());
        // The form is created before the run starts, and the session begins with what Run returns.
        // Pump then runs any work posted during start-up.
        form->FormCreate();
        session->Begin(run->Run());
        Pump();
    }

    // Runs posted work on the test thread until the queue is empty. The lock is held only while
    // one item is taken, so work that posts more does not deadlock, and the new work runs in the
    // same call.
    void Pump() {
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard lock(postedLock);
                if (posted.empty()) {
                    return;
                }
                work = std::move(posted.front());
                posted.pop_front();
            }
            work();
        }
    }

    // Handles what is posted until the program has ended (a plan's upload
    // hands its outcome back from its own thread), for at most a minute.
    void PumpUntilEnded() {
        // 6000 rounds with a 10 ms sleep bound the wait at about a minute. The loop stops as soon
        // as any exit code arrives and skips the last sleep.
        for (int i = 0; i < 6000 && exitCodes.empty(); ++i) {
            Pump();
            if (exitCodes.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }

    // The game under way ends, with the demo log it wrote (or none).
    void GameEnds(std::optional<std::string> log, const std::string& level = "island",
                  const std::string& name = "benchmark_gpu.log") {
        if (log) {
            // The log goes where the game would write it, under the level folder. With no log, the
            // run sees a game that ended without results.
            fake.files.AddFile(kLevels + level + "\\" + name, *log);
        }
        // Each game takes its minute, so that each run's report has its own name.
        ++fake.clock.now.minute;
        // Terminate ends the fake game process, and Pump then runs whatever was posted in
        // response, such as the next game's start or the program's end.
        fake.processes.Terminate();
        Pump();
    }

    // A snapshot of the game folders. Tests compare it before and after to check that every file a
    // run touched was put back.
    std::map<std::string, std::string> GameTrees() { return fake.files.Snapshot(kGameFolders); }

    // Ends this program as a kill would: nothing of it runs any more.
    void Kill() {
        // Objects are torn down in reverse order of creation, the controller before the session it
        // reports to. Queued work is dropped so that nothing of the old instance runs after it.
        run.reset();
        session.reset();
        form.reset();
        posted.clear();
    }

    CommandArgs args;
    std::unique_ptr<UnattendedDialogs> quiet;
    std::unique_ptr<Platform> quietPlatform;
    std::unique_ptr<UnattendedSession> session;
    std::unique_ptr<RunController> run;
    BlankSurfaceFactory surfaces;
    std::vector<std::string> console;
    std::vector<std::string> logLines;
    std::vector<int> exitCodes;
    std::mutex postedLock;
    std::deque<std::function<void()>> posted;
    // Set this before Launch; Launch reads it when it builds the session's output.
    bool shareServices = false;
    FakeSecretProtector protector;
    // The fake hub: script lists how it answers each post, posts records what was sent, and stored
    // holds what it kept.
    FakeHub hub;
};

TEST_F(UnattendedTest, RunFinishesWithTheStoredOptionsAndLeavesTheReportClosed) {
    const auto before = GameTrees();
    Launch({"/run", "/nosplash"});
    // Two stored resolutions mean two games, and the first one plays at 1024 wide.
    ASSERT_EQ(fake.processes.started.size(), 1u);
    EXPECT_NE(fake.processes.started[0].commandLine.find("+r_Width 1024"), std::string::npos);
    EXPECT_FALSE(form->Panel1.Visible()) << "the start panel is answered";
    GameEnds(DemoLog(1, 40));
    ASSERT_EQ(fake.processes.started.size(), 2u);
    GameEnds(DemoLog(1, 30));

    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_TRUE(fake.shell.opened.empty()) << "no browser for an unattended run";
    EXPECT_TRUE(fake.dialogs.taskDialogs.empty());
    EXPECT_EQ(fake.clock.sleeps.front(), 2000) << "no splash wait with /nosplash";
    // Six lines in this order: the header, one line per resolution, the json and csv result files,
    // and the report.
    ASSERT_EQ(console.size(), 6u);
    EXPECT_EQ(console[0], "Framewright: VGA benchmark with the stored options.");
    // DemoLog(1, 40) gives minimum 30, average 40 and maximum 50.
    EXPECT_EQ(console[1],
              "Resolution 1 of 2, 1024\xD7"
              "768: minimum 30, average 40, maximum 50 FPS");
    EXPECT_EQ(console[2].substr(0, 23), "Resolution 2 of 2, 1280");
    // All three files share one time-stamped base name.
    EXPECT_EQ(console[3], "Result file: " + kResults + "result_143005__09_12_2008.json");
    EXPECT_EQ(console[4], "Result file: " + kResults + "result_143005__09_12_2008.csv");
    EXPECT_EQ(console[5], "Report: " + kResults + "result_143005__09_12_2008.htm");
    EXPECT_TRUE(fake.files.FileExists(kResults + "result_143005__09_12_2008.htm"));
    // The game folders end as they began, so everything the run placed there was put back.
    EXPECT_EQ(GameTrees(), before);
}

// Unattended.log holds every line the console showed, in the same order,
// among its own, and ends with the exit code.
TEST_F(UnattendedTest, TheLogHoldsWhatTheConsoleSaid) {
    Launch({"/run", "/nosplash"});
    GameEnds(DemoLog(1, 40));
    GameEnds(DemoLog(1, 30));
    ASSERT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_FALSE(console.empty());
    // Each search starts after the last match, so the console lines must appear in the log in the
    // same order; other log lines may come between them.
    auto logged = logLines.begin();
    for (const std::string& line : console) {
        logged = std::find(logged, logLines.end(), line);
        ASSERT_NE(logged, logLines.end()) << "not in the log: " << line;
        ++logged;
    }
    EXPECT_EQ(logLines.back(), "Exit code 0.");
}

// One way a /run can end. arrange sets things up before Launch, and play drives the games after
// it.
struct OutcomeCase {
    const char* name;
    std::function<void(UnattendedTest&)> arrange;
    std::function<void(UnattendedTest&)> play;
    int exitCode;
    std::string lastLine;  // empty: any refusal
};

class RunOutcomeTest : public UnattendedTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RunOutcomeTest, EndsWithTheExitCodeOfItsOutcomeWithoutADialog) {
    const OutcomeCase& c = GetParam();
    c.arrange(*this);
    const auto before = GameTrees();
    // No /nosplash here, unlike the first test.
    Launch({"/run"});
    c.play(*this);
    EXPECT_EQ(exitCodes, std::vector<int>{c.exitCode});
    EXPECT_TRUE(fake.dialogs.taskDialogs.empty()) << "nothing waits for a person";
    ASSERT_FALSE(console.empty());
    if (!c.lastLine.empty()) {
        EXPECT_EQ(console.back(), c.lastLine);
    } else {
        EXPECT_EQ(console.back().substr(0, 9), "Refused: ");
    }
    EXPECT_EQ(logLines.back(), "Exit code " + std::to_string(c.exitCode) + ".");
    // Exit code 2 is a refusal: no game may start.
    if (c.exitCode == 2) {
        EXPECT_TRUE(fake.processes.started.empty());
        EXPECT_EQ(GameTrees(), before) << "a refusal changes nothing";
    }
    // Every way out leaves the folders as before, a game that could not start
    // too: the program ends as Exit does, with the put-back.
    EXPECT_EQ(GameTrees(), before);
    // The run's repair flag is not left at 1, and RunInProgress.dat is gone.
    EXPECT_NE(Stored("NoErrorWarning"), std::optional<std::string>("1"));
    EXPECT_FALSE(fake.files.FileExists(std::string(kProgramFolder) + "RunInProgress.dat"));
}

// The names of one run's report and result files. Cases make them read-only to make saving them
// fail.
const std::string kReport = kResults + "result_143005__09_12_2008.htm";
const std::string kJson = kResults + "result_143005__09_12_2008.json";
const std::string kCsv = kResults + "result_143005__09_12_2008.csv";

// Both stored resolutions play, with averages 40 and then 30.
void BothGamesPlay(UnattendedTest& t) {
    t.GameEnds(DemoLog(1, 40));
    t.GameEnds(DemoLog(1, 30));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RunOutcomeTest,
    ::testing::Values(
        OutcomeCase{"NoDemoLog", [](UnattendedTest&) {},
                    [](UnattendedTest& t) { t.GameEnds(std::nullopt); }, 1,
                    "Aborted: Benchmark aborted!"},
        OutcomeCase{"GameCannotStart", [](UnattendedTest& t) { t.fake.processes.failStart = true; },
                    [](UnattendedTest&) {}, 1, "Aborted: Program error, benchmark aborted!"},
        OutcomeCase{"NoResolution",
                    [](UnattendedTest& t) {
                        // With both resolutions off, the run is refused before any game starts.
                        t.Setting("1024", "0");
                        t.Setting("1280", "0");
                    },
                    [](UnattendedTest&) {}, 2,
                    "Refused: Please, choose a resolution! You do not choose a resolution of "
                    "benchmark."},
        OutcomeCase{"CustomDemoWithoutLevel", [](UnattendedTest& t) { t.Setting("Demo", "3"); },
                    [](UnattendedTest&) {}, 2, "Refused: Please set ALL custom demo options!"},
        OutcomeCase{
            "NoSettingsKey", [](UnattendedTest& t) { t.fake.registry.RemoveKey(kSettings); },
            [](UnattendedTest&) {}, 2, "Refused: Please reinstall the Brimvale Framewright!"},
        OutcomeCase{"NoGame", [](UnattendedTest& t) { t.fake.registry.RemoveKey(kGame); },
                    [](UnattendedTest&) {}, 2, "Refused: Please install Crysis!"},
        OutcomeCase{"UnsupportedVersion",
                    [](UnattendedTest& t) {
                        // A version string the run does not accept. The refusal text is not
                        // pinned, so lastLine stays empty.
                        t.fake.os.versions[std::string(kInstallDir) + "Bin64\\CrySystem.dll"] =
                            "1, 1, 1, 5767";
                    },
                    [](UnattendedTest&) {}, 2, ""},
        // Finished, but not every file is there: a script must not take it for success.
        OutcomeCase{"ReportUnwritable",
                    [](UnattendedTest& t) { t.fake.files.MakeReadOnly(kReport); }, BothGamesPlay, 5,
                    "Incomplete: The benchmarking is successful, but the report could not be "
                    "saved to " +
                        kReport},
        OutcomeCase{"CsvUnwritable", [](UnattendedTest& t) { t.fake.files.MakeReadOnly(kCsv); },
                    BothGamesPlay, 5,
                    "Incomplete: The benchmarking is successful, but the result files could not "
                    "be saved to " +
                        kCsv},
        OutcomeCase{"JsonAndCsvUnwritable",
                    [](UnattendedTest& t) {
                        t.fake.files.MakeReadOnly(kJson);
                        t.fake.files.MakeReadOnly(kCsv);
                    },
                    BothGamesPlay, 5,
                    "Incomplete: The benchmarking is successful, but the result files could not "
                    "be saved to " +
                        kJson + ", " + kCsv},
        OutcomeCase{"Stopped", [](UnattendedTest&) {},
                    [](UnattendedTest& t) {
                        // Stop is asked for before the first game ends. The run ends after that
                        // game with code 6 instead of starting the second resolution.
                        t.session->RequestStop();
                        t.GameEnds(DemoLog(1, 40));
                    },
                    6, "Stopped: Benchmark stopped."}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

TEST_F(UnattendedTest, RunWithoutItsCsvNamesTheFilesThatAreThere) {
    fake.files.MakeReadOnly(kCsv);
    Launch({"/run"});
    BothGamesPlay(*this);
    EXPECT_EQ(exitCodes, std::vector<int>{5});
    ASSERT_GE(console.size(), 3u);
    // With the csv unwritable, the console lists only what was written, json and then the report,
    // and the Incomplete line comes last.
    EXPECT_EQ(console[console.size() - 3], "Result file: " + kJson);
    EXPECT_EQ(console[console.size() - 2], "Report: " + kReport);
    EXPECT_FALSE(fake.files.FileExists(kCsv));
}

TEST_F(UnattendedTest, CpuRunPlaysTheStoredProcessorDemo) {
    // /cpu takes the stored processor demo, whose game loads the ice level.
    Launch({"/run", "/cpu"});
    ASSERT_EQ(fake.processes.started.size(), 1u);
    EXPECT_NE(fake.processes.started[0].commandLine.find("+map ice"), std::string::npos)
        << fake.processes.started[0].commandLine;
    EXPECT_EQ(console[0], "Framewright: CPU benchmark with the stored options.");
}

TEST_F(UnattendedTest, LeftoverAutoexecIsKeptAndTheQuestionLogged) {
    // NoErrorWarning at 1 makes start-up ask about the leftover autoexec.cfg. Unattended, no
    // confirm is shown: the answer No is logged and the file stays.
    Setting("NoErrorWarning", "1");
    // No resolution: the run refuses, so the file stays where the repair left it.
    Setting("1024", "0");
    Setting("1280", "0");
    Launch({"/run"});
    EXPECT_TRUE(fake.dialogs.confirms.empty());
    bool logged = false;
    for (const auto& line : logLines) {
        logged = logged || line.find("Answered No: the file is kept.") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(fake.files.ReadFile(std::string(kInstallDir) + "autoexec.cfg"),
              std::optional<std::string>("user autoexec\r\n"));
}

// Two entries over the stored options. [Low] sets quality 1 and turns 1280 off; [High] sets
// quality 3 and two runs. The comment line and blank line are skipped, and Note belongs to [High]
// alone.
const char* const kTwoEntryPlan =
    "; two entries\r\n"
    "[Low]\r\n"
    "Quality=1\r\n"
    "1280=0\r\n"
    "\r\n"
    "[High]\r\n"
    "Quality=3\r\n"
    "RunNumber=2\r\n"
    "Note=night run\r\n";

// The stored settings a plan must leave alone (start-up and the run's own
// repair flag write theirs whatever runs).
std::map<std::string, std::string> StoredOptions(FakeRegistry& registry) {
    // NoErrorWarning is dropped because it is written whatever the plan says, so the compare sees
    // only options.
    std::map<std::string, std::string> values = registry.Values(kSettings);
    values.erase("NoErrorWarning");
    return values;
}

TEST_F(UnattendedTest, PlanRunsItsEntriesOverTheStoredOptionsAndLeavesThemUnchanged) {
    fake.files.AddFile(kPlan, kTwoEntryPlan);
    const auto before = GameTrees();
    Launch({"/plan", kPlan, "/nosplash"});
    // Read after Launch, so start-up's own writes are already in the baseline.
    const auto stored = StoredOptions(fake.registry);
    ASSERT_EQ(fake.processes.started.size(), 1u) << (console.empty() ? "" : console.back());
    // [Low] turned 1280 off, so only 1024 plays.
    EXPECT_NE(fake.processes.started[0].commandLine.find("+r_Width 1024"), std::string::npos);
    EXPECT_EQ(fake.processes.started[0].commandLine.find("+r_Width 1280"), std::string::npos);
    // The window names the entry and counts its own resolutions.
    EXPECT_EQ(form->Label20.Caption(), "Plan entry 1 of 2");
    EXPECT_EQ(form->Label21.Caption().substr(0, 19), "Resolution 1 of 1: ");
    GameEnds(DemoLog(1, 60));
    // The second entry: both stored resolutions, two runs each.
    ASSERT_EQ(fake.processes.started.size(), 2u);
    EXPECT_EQ(form->Label20.Caption(), "Plan entry 2 of 2");
    EXPECT_EQ(form->Label21.Caption().substr(0, 19), "Resolution 1 of 2: ");
    // [High]'s RunNumber=2 reaches the game's command line.
    EXPECT_NE(fake.processes.started[1].commandLine.find("+demo_num_runs 2"), std::string::npos);
    GameEnds(DemoLog(2, 40));
    GameEnds(std::nullopt);  // the game fails at the second resolution

    // Code 7 means some entries finished and some failed.
    EXPECT_EQ(exitCodes, std::vector<int>{7}) << "one entry failed";
    EXPECT_EQ(StoredOptions(fake.registry), stored);
    EXPECT_EQ(GameTrees(), before);
    EXPECT_FALSE(fake.files.FileExists(kResults + "framewright-write-check.tmp"))
        << "the check that the results folder can be written leaves nothing";
    EXPECT_TRUE(fake.dialogs.taskDialogs.empty());
    EXPECT_TRUE(fake.shell.opened.empty());
    // The first entry's report; the second entry failed and left none.
    const std::string report = kResults + "result_143005__09_12_2008.htm";
    ASSERT_TRUE(fake.files.FileExists(report));
    // [High]'s Note does not show up in [Low]'s report.
    EXPECT_EQ(fake.files.ReadFile(report)->find("night run"), std::string::npos);
    // The failed second entry left no report under another time stamp.
    EXPECT_FALSE(fake.files.FileExists(kResults + "result_143105__09_12_2008.htm"));
    const auto summary = fake.files.ReadFile(kResults + "night_summary.htm");
    ASSERT_TRUE(summary);
    EXPECT_NE(summary->find("result_143005__09_12_2008.htm"), std::string::npos);
    // The summary keeps the failed entry's abort message beside the first entry's report link.
    EXPECT_NE(summary->find("Benchmark aborted!"), std::string::npos);
    EXPECT_EQ(summary->substr(0, 15), "<!DOCTYPE html>");
    const auto csv = fake.files.ReadFile(kResults + "night_summary.csv");
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->substr(0, 13), "Entry,Result,");
    EXPECT_EQ(console.front(), "Plan entry 1 of 2: [Low], VGA benchmark.");
    EXPECT_NE(
        std::find(console.begin(), console.end(), "Plan entry 2 of 2: [High], VGA benchmark."),
        console.end());
    // So does the console.
    const auto said = [this](const std::string& head) {
        return std::count_if(console.begin(), console.end(),
                             [&head](const std::string& line) { return line.rfind(head, 0) == 0; });
    };
    // Each entry numbers its resolutions on its own, so "1 of 1" and "1 of 2" each appear once.
    EXPECT_EQ(said("Resolution 1 of 1, 1024\xD7"
                   "768: "),
              1)
        << "the first entry";
    EXPECT_EQ(said("Resolution 1 of 2, 1024\xD7"
                   "768: "),
              1)
        << "the second entry";
    ASSERT_GE(console.size(), 3u);
    // The plan's last three lines are the count line, then the summary page path, then the csv
    // path.
    EXPECT_EQ(console[console.size() - 3], "Plan ended; 2 entries: 1 finished, 1 failed.");
    EXPECT_EQ(console[console.size() - 2], "Summary: " + kResults + "night_summary.htm");
    EXPECT_EQ(console.back(), "Summary: " + kResults + "night_summary.csv");
}

// The window's renderer box shows what each entry's game runs with.
TEST_F(UnattendedTest, PlanEntryShowsItsRendererInTheWindow) {
    // The stored renderer is 1, and each entry overrides it. Renderer=2 passes -DX10 and the box
    // shows index 1; Renderer=1 passes -DX9 and the box shows index 0.
    Setting("Renderer", "1");
    fake.files.AddFile(kPlan,
                       "[Ten]\r\nRenderer=2\r\n1280=0\r\n\r\n[Nine]\r\nRenderer=1\r\n1280=0\r\n");
    Launch({"/plan", kPlan, "/nosplash"});
    ASSERT_EQ(fake.processes.started.size(), 1u) << (console.empty() ? "" : console.back());
    EXPECT_NE(fake.processes.started[0].commandLine.find(" -DX10 "), std::string::npos);
    EXPECT_EQ(form->RendererBox.ItemIndex(), 1);
    GameEnds(DemoLog(1, 60));
    ASSERT_EQ(fake.processes.started.size(), 2u);
    EXPECT_NE(fake.processes.started[1].commandLine.find(" -DX9 "), std::string::npos);
    EXPECT_EQ(form->RendererBox.ItemIndex(), 0);
    GameEnds(DemoLog(1, 60));
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_F(UnattendedTest, PlanWhoseLastEntryCannotStartTheGameEndsWithTheFilesBack) {
    fake.files.AddFile(kPlan, kTwoEntryPlan);
    const auto before = GameTrees();
    Launch({"/plan", kPlan, "/nosplash"});
    // Set after the first game has started, so only the next launch fails.
    fake.processes.failStart = true;  // the second entry's game cannot start
    GameEnds(DemoLog(1, 60));
    EXPECT_NE(std::find(console.begin(), console.end(),
                        "Plan entry 2 of 2 failed: Program error, benchmark aborted!"),
              console.end());
    // The launch failure ends the plan once, with a single exit code.
    EXPECT_EQ(exitCodes.size(), 1u);
    EXPECT_EQ(GameTrees(), before);
    // Even this way out clears the repair flag and the run-in-progress file.
    EXPECT_NE(Stored("NoErrorWarning"), std::optional<std::string>("1"));
    EXPECT_FALSE(fake.files.FileExists(std::string(kProgramFolder) + "RunInProgress.dat"));
}

// The summary gives each resolution the mean of its counted runs, not the
// first of them: of averages 40 to 43 the first run loads the level, and
// 41, 42 and 43 are a mean of 42.
TEST_F(UnattendedTest, PlanSummaryShowsTheMeanOfTheCountedRuns) {
    // Four runs with averages 40 to 43 at 1024 only.
    fake.files.AddFile(kPlan, "[Four]\r\nRunNumber=4\r\n1280=0\r\n");
    Launch({"/plan", kPlan});
    GameEnds(DemoLog(4, 40));
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const auto csv = fake.files.ReadFile(kResults + "night_summary.csv");
    ASSERT_TRUE(csv);
    // The csv spells the resolution separator in two bytes, where the console lines use one.
    EXPECT_NE(csv->find(",1024\xC3\x97"
                        "768 mean FPS,"),
              std::string::npos)
        << *csv;
    // In column order: mean 42, median 42, spread 1, minimum 41, maximum 43 and 3 counted runs.
    // The html shows the same values.
    EXPECT_NE(csv->find(",42,42,1,41,43,3,"), std::string::npos) << *csv;
    const auto html = fake.files.ReadFile(kResults + "night_summary.htm");
    ASSERT_TRUE(html);
    EXPECT_NE(html->find("<td>42.00 &plusmn; 1.00<br><small>median 42.00 &middot; "
                         "41.00&ndash;43.00 &middot; 3 runs</small></td>"),
              std::string::npos)
        << *html;
}

// One counted run is a score too: its mean, with no spread to show.
TEST_F(UnattendedTest, PlanSummaryShowsAnEntryOfOneCountedRun) {
    fake.files.AddFile(kPlan, "[One]\r\nRunNumber=1\r\n1280=0\r\n");
    Launch({"/plan", kPlan});
    GameEnds(DemoLog(1, 60));
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const auto csv = fake.files.ReadFile(kResults + "night_summary.csv");
    ASSERT_TRUE(csv);
    // With one counted run, the spread column is empty; mean, median, minimum and maximum are all
    // 60, and the count is 1.
    EXPECT_NE(csv->find(",60,60,,60,60,1,"), std::string::npos) << *csv;
}

// "Share=1": the entry's result is sent after the plan's last entry (not
// between its games) and the summary names its page; an entry without it
// shares nothing; a hub that cannot be reached leaves it in the outbox.
TEST_F(UnattendedTest, PlanSharesTheEntriesThatSayShare) {
    // The whole scenario runs twice in one fixture, first with the hub up and then down. The end
    // of each pass clears the console, the hub's records and the outbox, so the second pass starts
    // clean.
    for (bool hubUp : {true, false}) {
        SCOPED_TRACE(hubUp ? "hub up" : "hub down");
        shareServices = true;
        hub.script.clear();
        if (!hubUp) {
            // NoAnswer makes the hub unreachable for the one post.
            hub.script = {HubBehaviour::NoAnswer};
        }
        Setting("ShareHub", "http://hub.test/");
        // The token is stored in protected form, made by the same protector the session is given.
        Setting("ShareToken", *protector.Protect(hub.token));
        // Consent names the hub with an explicit port 80; the NotAgreed upload case shows that
        // sending needs it.
        Setting("ShareConsent", "http://hub.test:80/");
        fake.files.AddFile(kPlan, "[Shared]\r\nShare=1\r\n1280=0\r\n[Plain]\r\n1280=0\r\n");
        Launch({"/plan", kPlan, "/restart"});
        GameEnds(DemoLog(1, 40));
        EXPECT_TRUE(hub.posts.empty()) << "nothing is sent between two entries";
        GameEnds(DemoLog(1, 30));
        // The upload reports from its own thread, so the test waits for the exit code. Kill then
        // clears this instance before the next pass.
        PumpUntilEnded();
        Kill();
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        exitCodes.clear();

        ASSERT_EQ(hub.stored.size(), hubUp ? 1u : 0u);
        const auto csv = fake.files.ReadFile(kResults + "night_summary.csv");
        ASSERT_TRUE(csv);
        const std::vector<std::string> rows = SplitLines(*csv);
        ASSERT_GE(rows.size(), 3u);
        // The summary gains a Shared column. The shared entry shows its hub page, or the outbox
        // note when the hub is down, and the plain entry's cell is empty.
        EXPECT_TRUE(rows[0].ends_with(",Report,Shared")) << rows[0];
        // When the hub is up, the page path is built from the key the hub stored the result under.
        const std::string state = hubUp ? "http://hub.test/results/" + hub.stored.begin()->first
                                        : "waiting in the outbox";
        EXPECT_TRUE(rows[1].ends_with("," + state)) << rows[1];
        EXPECT_TRUE(rows[2].ends_with(".htm,")) << rows[2];
        const auto waiting = fake.files.ListFiles(kResults + "Outbox\\");
        EXPECT_EQ(waiting.size(), hubUp ? 0u : 1u);
        // The console says what came of the sending.
        const std::string said =
            hubUp ? "1 result shared" : "the hub cannot be reached; 1 result waiting in the outbox";
        EXPECT_NE(std::find(console.begin(), console.end(), said), console.end());
        console.clear();
        hub.stored.clear();
        hub.posts.clear();
        // The outbox is emptied so the next pass counts only its own waiting result.
        for (const std::string& name : waiting) {
            fake.files.RemoveFile(kResults + "Outbox\\" + name);
        }
    }
}

// "Share=1" without a hub to send to: the plan still ends with its summary.
TEST_F(UnattendedTest, PlanSharingWithoutAHubStillWritesItsSummary) {
    shareServices = true;
    // No ShareHub is stored here, so nothing is posted. The summary is still written, and its csv
    // path is the last line.
    fake.files.AddFile(kPlan, "[Shared]\r\nShare=1\r\n1280=0\r\n");
    Launch({"/plan", kPlan, "/restart"});
    GameEnds(DemoLog(1, 40));
    PumpUntilEnded();
    ASSERT_EQ(exitCodes.size(), 1u);
    EXPECT_TRUE(hub.posts.empty());
    EXPECT_TRUE(fake.files.FileExists(kResults + "night_summary.htm"));
    EXPECT_TRUE(fake.files.FileExists(kResults + "night_summary.csv"));
    EXPECT_EQ(console.back(), "Summary: " + kResults + "night_summary.csv");
}

// "Upload every result after the run" with /run: the result goes into the
// outbox at the run's end and is sent before the program ends (never between
// its games); whatever the hub does, the exit code stays the run's own, and
// the console's last line says what came of the upload.
struct RunUploadCase {
    const char* name;
    bool uploadAfterRun;
    HubBehaviour hubDoes;
    std::size_t stored;   // results on the hub afterwards
    std::size_t waiting;  // results left in the outbox
    std::string lastLine;
    bool agreed = true;  // sharing with the hub was agreed to
};

class RunUploadTest : public UnattendedTest, public ::testing::WithParamInterface<RunUploadCase> {};

TEST_P(RunUploadTest, SendsTheResultBeforeTheProgramEnds) {
    const RunUploadCase& c = GetParam();
    shareServices = true;
    // The hub answers the single post as the case says.
    hub.script = {c.hubDoes};
    Setting("ShareHub", "http://hub.test/");
    Setting("ShareToken", *protector.Protect(hub.token));
    if (c.agreed) {
        Setting("ShareConsent", "http://hub.test:80/");
    }
    // Turns on uploading every result after the run.
    Setting("ShareAfterRun", c.uploadAfterRun ? "1" : "0");
    Launch({"/run", "/nosplash"});
    GameEnds(DemoLog(1, 40));
    EXPECT_TRUE(hub.posts.empty()) << "nothing is sent between two games";
    GameEnds(DemoLog(1, 30));
    PumpUntilEnded();

    // The exit code stays 0 whatever the hub did.
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(hub.stored.size(), c.stored);
    EXPECT_EQ(fake.files.ListFiles(kResults + "Outbox\\").size(), c.waiting);
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.back(), c.lastLine);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RunUploadTest,
    ::testing::Values(
        RunUploadCase{"Off", false, HubBehaviour::Normal, 0, 0,
                      "Report: " + kResults + "result_143005__09_12_2008.htm"},
        RunUploadCase{"HubUp", true, HubBehaviour::Normal, 1, 0, "Sharing: 1 result shared"},
        RunUploadCase{"HubDown", true, HubBehaviour::NoAnswer, 0, 1,
                      "Sharing: the hub cannot be reached; 1 result waiting in the outbox"},
        RunUploadCase{"TokenRevoked", true, HubBehaviour::TokenRevoked, 0, 1,
                      "The results hub refused the rig token. The results wait in the outbox "
                      "until a new token is given in Share results."},
        RunUploadCase{"NotAgreed", true, HubBehaviour::Normal, 0, 1,
                      "Sharing: not sent: Sharing with http://hub.test:80/ has not been agreed to.",
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnattendedTest, PlanKilledDuringItsSecondEntryGoesOnWithIt) {
    fake.files.AddFile(kPlan, kTwoEntryPlan);
    const auto before = GameTrees();
    Launch({"/plan", kPlan});
    GameEnds(DemoLog(1, 60));
    ASSERT_EQ(fake.processes.started.size(), 2u);
    // Killed while [High]'s first game runs, after [Low] had finished.
    Kill();
    fake.processes.pending = nullptr;  // the game ends later, with nobody to hear it

    console.clear();
    exitCodes.clear();
    // Launching the same plan again goes on with entry 2, starting its game again with two runs.
    Launch({"/plan", kPlan});
    ASSERT_EQ(fake.processes.started.size(), 3u);
    EXPECT_EQ(console[0], "The plan goes on with entry 2 [High].");
    EXPECT_NE(fake.processes.started[2].commandLine.find("+demo_num_runs 2"), std::string::npos);
    GameEnds(DemoLog(2, 40));
    GameEnds(DemoLog(2, 30));
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(GameTrees(), before);
    const auto csv = fake.files.ReadFile(kResults + "night_summary.csv");
    ASSERT_TRUE(csv);
    int reports = 0;
    // Counts result_*.htm files in the results folder, named without its trailing backslash.
    // [Low]'s report and the resumed [High]'s make two, so the killed attempt left none.
    for (const std::string& name : fake.files.ListFiles(kResults.substr(0, kResults.size() - 1))) {
        reports += name.size() > 4 && name.substr(name.size() - 4) == ".htm" &&
                   name.rfind("result_", 0) == 0;
    }
    EXPECT_EQ(reports, 2) << "one report per entry";
}

TEST_F(UnattendedTest, StopEndsThePlanAfterTheGameAndItGoesOnLater) {
    fake.files.AddFile(kPlan, kTwoEntryPlan);
    const auto before = GameTrees();
    Launch({"/plan", kPlan});
    GameEnds(DemoLog(1, 60));
    // Stop while the second entry's first game runs.
    session->RequestStop();
    GameEnds(DemoLog(2, 40));
    // Stop waits for the running game, then ends the plan with code 6 instead of starting [High]'s
    // second resolution.
    EXPECT_EQ(fake.processes.started.size(), 2u) << "no game after Stop";
    EXPECT_EQ(exitCodes, std::vector<int>{6});
    EXPECT_EQ(GameTrees(), before);
    Kill();

    console.clear();
    exitCodes.clear();
    Launch({"/plan", kPlan});
    // The next launch takes up the stopped entry again. It runs whole, and nothing is marked
    // Failed.
    EXPECT_EQ(console[0], "The plan goes on with entry 2 [High].");
    GameEnds(DemoLog(2, 40));
    GameEnds(DemoLog(2, 30));
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const auto csv = fake.files.ReadFile(kResults + "night_summary.csv");
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->find("Failed"), std::string::npos) << *csv;
}

TEST_F(UnattendedTest, StopAfterAnEntrysLastGameEndsThePlanBeforeTheNext) {
    fake.files.AddFile(kPlan, kTwoEntryPlan);
    Launch({"/plan", kPlan});
    // Stop during [Low]'s only game ends the plan before [High] starts.
    session->RequestStop();
    GameEnds(DemoLog(1, 60));
    EXPECT_EQ(fake.processes.started.size(), 1u);
    EXPECT_EQ(exitCodes, std::vector<int>{6});
}

// Stop pressed in the same entry at two starts of the plan is the user's
// wish twice, not two crashes: the entry runs a third time and finishes.
TEST_F(UnattendedTest, StopTwiceInOneEntryDoesNotFailIt) {
    fake.files.AddFile(kPlan, kTwoEntryPlan);
    Launch({"/plan", kPlan});
    GameEnds(DemoLog(1, 60));
    // Two sittings each stop entry 2, and the third finishes it. With no Failed in the summary,
    // stops do not count as failures.
    for (int sitting = 0; sitting < 2; ++sitting) {
        SCOPED_TRACE(sitting);
        if (sitting > 0) {
            Launch({"/plan", kPlan});
            EXPECT_EQ(console[0], "The plan goes on with entry 2 [High].");
        }
        session->RequestStop();
        GameEnds(DemoLog(2, 40));
        EXPECT_EQ(exitCodes, std::vector<int>{6});
        EXPECT_EQ(console.back(),
                  "Plan entry 2 of 2 stopped; /plan " + kPlan + " goes on with it.");
        Kill();
        console.clear();
        exitCodes.clear();
    }
    Launch({"/plan", kPlan});
    EXPECT_EQ(console[0], "The plan goes on with entry 2 [High].");
    GameEnds(DemoLog(2, 40));
    GameEnds(DemoLog(2, 30));
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const auto csv = fake.files.ReadFile(kResults + "night_summary.csv");
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->find("Failed"), std::string::npos) << *csv;
}

// A plan tells a script how its entries ended: all, some or none finished;
// and a summary or journal it could not write comes before any of them.
struct PlanEndCase {
    const char* name;
    bool firstPlays;
    bool secondPlays;
    const char* readOnly;  // a file that cannot be written, or none
    int exitCode;
    std::string lastLine;
    const char* readOnlyOnceStarted = nullptr;  // a file that cannot be written after the start
};

class PlanEndTest : public UnattendedTest, public ::testing::WithParamInterface<PlanEndCase> {};

// Each case plays up to two entries, [Low] at quality 1 and [High] at the stored quality, both at
// 1024 only. A missing demo log fails that entry.
TEST_P(PlanEndTest, EndsWithTheCodeOfHowItsEntriesEnded) {
    const PlanEndCase& c = GetParam();
    fake.files.AddFile(kPlan, "[Low]\r\nQuality=1\r\n1280=0\r\n[High]\r\n1280=0\r\n");
    if (c.readOnly) {
        fake.files.MakeReadOnly(c.readOnly);
    }
    const auto before = GameTrees();
    Launch({"/plan", kPlan});
    if (c.readOnlyOnceStarted) {
        fake.files.MakeReadOnly(c.readOnlyOnceStarted);
    }
    GameEnds(c.firstPlays ? std::optional<std::string>(DemoLog(1, 60)) : std::nullopt);
    // The second game runs only if the plan has not already ended.
    if (exitCodes.empty()) {
        GameEnds(c.secondPlays ? std::optional<std::string>(DemoLog(1, 50)) : std::nullopt);
    }
    EXPECT_EQ(exitCodes, std::vector<int>{c.exitCode});
    EXPECT_EQ(console.back(), c.lastLine);
    EXPECT_EQ(logLines.back(), "Exit code " + std::to_string(c.exitCode) + ".");
    EXPECT_EQ(GameTrees(), before);
}

const std::string kSummaryPage = kResults + "night_summary.htm";
const std::string kSummaryCsv = kResults + "night_summary.csv";
const std::string kJournal = kPlan + ".journal";

INSTANTIATE_TEST_SUITE_P(
    Ends, PlanEndTest,
    ::testing::Values(
        PlanEndCase{"All", true, true, nullptr, 0, "Summary: " + kSummaryCsv},
        PlanEndCase{"Some", false, true, nullptr, 7, "Summary: " + kSummaryCsv},
        PlanEndCase{"SomeTheOtherWay", true, false, nullptr, 7, "Summary: " + kSummaryCsv},
        PlanEndCase{"None", false, false, nullptr, 8, "Summary: " + kSummaryCsv},
        PlanEndCase{"SummaryPageUnwritable", true, true, kSummaryPage.c_str(), 5,
                    "Summary: " + kSummaryCsv},
        PlanEndCase{"SummaryCsvUnwritable", true, true, kSummaryCsv.c_str(), 5,
                    "The plan's summary cannot be written to " + kSummaryCsv + "."},
        PlanEndCase{"NoneFinishedAndNoSummary", false, false, kSummaryCsv.c_str(), 5,
                    "The plan's summary cannot be written to " + kSummaryCsv + "."},
        // An entry's result file missing: that entry is not finished.
        PlanEndCase{"EntryCsvUnwritable", true, true, kCsv.c_str(), 7, "Summary: " + kSummaryCsv},
        // The journal is written once the plan opens; it cannot be later.
        PlanEndCase{
            "JournalUnwritableAfterTheFirstGame", true, true, nullptr, 5,
            "The plan's journal cannot be written to " + kJournal + "; the plan stops here.",
            kJournal.c_str()}),
    [](const ::testing::TestParamInfo<PlanEndCase>& info) { return info.param.name; });

// [Low]'s own csv is unwritable, so that entry fails with a message naming the file.
TEST_F(UnattendedTest, PlanEntryWithoutItsCsvFailsNamingTheFile) {
    fake.files.AddFile(kPlan, kTwoEntryPlan);
    fake.files.MakeReadOnly(kCsv);
    Launch({"/plan", kPlan});
    GameEnds(DemoLog(1, 60));
    EXPECT_NE(std::find(console.begin(), console.end(),
                        "Plan entry 1 of 2 failed: The benchmarking is successful, but the result "
                        "files could not be saved to " +
                            kCsv),
              console.end());
}

// The plan's last console line and its exit code count finished and failed
// entries apart; an entry that never ended is neither, and is no success.
TEST(PlanCounts, CountLineAndExitCodeTellFinishedFromFailed) {
    using S = EntryState;
    struct Case {
        std::vector<S> states;
        std::string line;
        ExitCode code;
    };
    // An entry left Started counts as neither finished nor failed. It still keeps the code from 0:
    // Started alone gives 8, and beside a finished entry it gives 7.
    const Case cases[] = {
        {{S::Finished}, "1 entry: 1 finished, 0 failed.", ExitCode::Finished},
        {{S::Finished, S::Finished, S::Failed},
         "3 entries: 2 finished, 1 failed.",
         ExitCode::SomeEntriesFailed},
        {{S::Failed, S::Failed}, "2 entries: 0 finished, 2 failed.", ExitCode::NoEntryFinished},
        {{S::Finished, S::Started},
         "2 entries: 1 finished, 0 failed.",
         ExitCode::SomeEntriesFailed},
        {{S::Started}, "1 entry: 0 finished, 0 failed.", ExitCode::NoEntryFinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<PlanEntryOutcome> outcomes(c.states.size());
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            outcomes[i].state = c.states[i];
        }
        EXPECT_EQ(PlanCountLine(outcomes), c.line);
        EXPECT_EQ(PlanExitCode(outcomes, true), c.code);
        // Passing false gives FilesNotSaved in every case, whatever the entry states are.
        EXPECT_EQ(PlanExitCode(outcomes, false), ExitCode::FilesNotSaved);
    }
}

TEST_F(UnattendedTest, PlanWithAFaultRunsNothing) {
    fake.files.AddFile(kPlan, "[Low]\r\nQuality=9\r\n[Low]\r\n");
    Launch({"/plan", kPlan});
    EXPECT_TRUE(fake.processes.started.empty());
    EXPECT_EQ(exitCodes, std::vector<int>{2});
    ASSERT_GE(console.size(), 3u);
    EXPECT_NE(console[0].find("night.ini, [Low], line 2"), std::string::npos) << console[0];
    EXPECT_EQ(console.back(), "The plan was not run.");
    EXPECT_FALSE(fake.files.FileExists(kPlan + ".journal"));
}

TEST_F(UnattendedTest, MissingPlanOrUnwritableResultsRunNothing) {
    // A missing plan file is refused with code 2, and the message names the path.
    Launch({"/plan", "C:\\plans\\none.ini"});
    EXPECT_EQ(exitCodes, std::vector<int>{2});
    EXPECT_EQ(console.back(), "The plan file C:\\plans\\none.ini does not exist.");
}

TEST_F(UnattendedTest, PlanWhoseResultsFolderCannotBeWrittenRunsNothing) {
    fake.files.AddFile(kPlan, kTwoEntryPlan);
    fake.files.AddFolder(kResults);
    // The folder is named without its trailing backslash when made read-only. The write check
    // refuses the plan before the journal exists.
    fake.files.MakeReadOnly(kResults.substr(0, kResults.size() - 1));
    Launch({"/plan", kPlan});
    EXPECT_TRUE(fake.processes.started.empty());
    EXPECT_EQ(exitCodes, std::vector<int>{2});
    EXPECT_NE(console.back().find("cannot be written"), std::string::npos) << console.back();
    EXPECT_FALSE(fake.files.FileExists(kPlan + ".journal")) << "refused before anything changed";
}

TEST_F(UnattendedTest, PlanEntryWhoseOwnResultsFolderCannotBeWrittenRunsNothing) {
    // The summary's folder can be written; the second entry's own one cannot.
    fake.files.AddFile(kPlan, "[Low]\r\nQuality=1\r\n[Elsewhere]\r\nResultPath=C:\\out\r\n");
    fake.files.AddFolder("C:\\out");
    fake.files.MakeReadOnly("C:\\out");
    Launch({"/plan", kPlan});
    EXPECT_TRUE(fake.processes.started.empty());
    EXPECT_EQ(exitCodes, std::vector<int>{2});
    EXPECT_EQ(console.back(),
              "The results folder C:\\out\\ cannot be written; the plan was not run.");
    EXPECT_FALSE(fake.files.FileExists(kPlan + ".journal")) << "refused before anything changed";
}

TEST(ExitCodeForTest, EveryEndHasItsCode) {
    EXPECT_EQ(ExitCodeFor(RunEnd::Finished), ExitCode::Finished);
    // Aborted and LaunchFailed share the game-fault code, while Refused and Stopped each have
    // their own.
    EXPECT_EQ(ExitCodeFor(RunEnd::Aborted), ExitCode::GameFault);
    EXPECT_EQ(ExitCodeFor(RunEnd::LaunchFailed), ExitCode::GameFault);
    EXPECT_EQ(ExitCodeFor(RunEnd::Stopped), ExitCode::Stopped);
    EXPECT_EQ(ExitCodeFor(RunEnd::Refused), ExitCode::Refused);
}

}  // namespace
}  // namespace fw::testing
