// The ways a run ends, one request at a time without a window: retries,
// failed launches, refusals, kills and Exit, each leaving the game's and the
// user's folders as they were and "NoErrorWarning" telling the truth.
#include <gtest/gtest.h>

#include "bench/command_line.h"
#include "fakes/run_world.h"
#include "game/run_journal.h"
#include "results/result_file.h"

namespace fw::testing {
namespace {

const std::string kJournal = std::string(RunWorld::kProgramFolder) + "RunInProgress.dat";
const std::string kAutoexec = std::string(RunWorld::kInstallDir) + "autoexec.cfg";

class WaysOutTest : public ::testing::Test {
protected:
    WaysOutTest() {
        world.AddUserAutoexec();
        world.AddUserCVarGroups();
        world.AddUserGameConfig();
        world.AddUserDemoConfigs();
        world.AddUserScreenShots(2);
        world.StartProgram();
        before = world.GameFolders();
    }

    void ExpectAsBefore() {
        EXPECT_EQ(world.GameFolders(), before);
        EXPECT_TRUE(world.LostUserFiles().empty());
        EXPECT_FALSE(world.fake.files.FileExists(kJournal));
        EXPECT_NE(world.Stored("NoErrorWarning"), "1");
        EXPECT_TRUE(world.fake.dialogs.confirms.empty());
    }

    RunWorld world;
    std::map<std::string, std::string> before;
};

TEST_F(WaysOutTest, RetryAfterAFailedLaunchPutsTheFirstAttemptBackFirst) {
    RunRequest request = world.Request();
    request.randomExe = true;
    request.screenshot = true;
    world.view.screenshotBox = true;
    world.fake.processes.failStart = true;
    world.Click(request);
    EXPECT_EQ(world.view.message, "Program error, benchmark aborted!");
    EXPECT_EQ(world.Run().LastEnd(), RunEnd::LaunchFailed);
    // The files stay as the run set them, and the mark says so.
    EXPECT_TRUE(world.fake.files.FileExists(kJournal));
    EXPECT_EQ(world.Stored("NoErrorWarning"), "1");

    world.fake.processes.failStart = false;
    world.fake.clock.ticks += 977;  // another random name
    world.Click(request);
    ASSERT_TRUE(world.GameRunning());
    world.GameEnds(GameOutcome::Plays);
    EXPECT_EQ(world.view.message, "The benchmarking is successful.");
    ExpectAsBefore();
}

TEST_F(WaysOutTest, ExitOrClosingAfterAFailedLaunchPutsEverythingBack) {
    for (bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "Exit" : "closing the window");
        RunRequest request = world.Request();
        request.randomExe = true;
        world.fake.processes.failStart = true;
        world.Click(request);
        world.fake.processes.failStart = false;
        exit ? world.Exit() : world.Close();
        ExpectAsBefore();
        world.StartProgram();
        ExpectAsBefore();
    }
}

// Without its journal a run changes nothing: it says so, ends as refused
// (what waits for it hears of that) and touches no game file.
TEST_F(WaysOutTest, ARunWhoseJournalCannotBeWrittenIsRefused) {
    world.fake.files.MakeReadOnly(RunWorld::kProgramFolder);
    world.Click(world.Request());
    EXPECT_FALSE(world.GameRunning());
    EXPECT_EQ(world.view.message,
              "The run journal could not be written to " + kJournal + ". Benchmark not started.");
    EXPECT_EQ(world.Run().LastEnd(), RunEnd::Refused);
    ExpectAsBefore();
}

TEST_F(WaysOutTest, EveryRefusalLeavesTheFoldersAsTheyWere) {
    struct Refusal {
        const char* name;
        void (*change)(RunRequest&);
        const char* message;  // "" for the dialog
    };
    const Refusal refusals[] = {
        {"no resolution", [](RunRequest& r) { r.rows = {}; }, ""},
        {"no demo", [](RunRequest& r) { r.demoItem = -1; }, "Please choose a demo!"},
        {"no processor demo",
         [](RunRequest& r) {
             r.mode = BenchMode::Cpu;
             r.cpuDemoItem = -1;
         },
         "Please choose a demo!"},
        {"demo past the list", [](RunRequest& r) { r.demoItem = 3; }, "Please choose a demo!"},
        {"processor demo past the list",
         [](RunRequest& r) {
             r.mode = BenchMode::Cpu;
             r.cpuDemoItem = 2;
         },
         "Please choose a demo!"},
        {"custom demo path naming a folder",
         [](RunRequest& r) {
             r.demoItem = 2;
             r.customDemoPath = "C:\\Demos\\";
             r.levelName = "island";
         },
         "Please choose a demo!"},
        {"custom demo without level",
         [](RunRequest& r) {
             r.demoItem = 2;
             r.customDemoPath = "C:\\Demos\\night.tmd";
         },
         "Please set ALL custom demo options!"},
        {"custom configuration deleted",
         [](RunRequest& r) {
             r.useCustomConfig = true;
             r.customConfigPath = "C:\\Demos\\gone.cfg";
         },
         "Please define your custom config file!"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        RunRequest request = world.Request();
        request.screenshot = true;
        refusal.change(request);
        world.view.warnings.clear();
        world.Click(request);
        EXPECT_FALSE(world.GameRunning());
        EXPECT_EQ(world.Run().LastEnd(), RunEnd::Refused);
        if (*refusal.message) {
            EXPECT_EQ(world.view.message, refusal.message);
        } else {
            EXPECT_EQ(world.view.warnings,
                      std::vector<std::string>{"Please, choose a resolution!"});
        }
        EXPECT_TRUE(world.view.runButtonEnabled);
        ExpectAsBefore();
    }
}

TEST_F(WaysOutTest, EveryWayAGameEndsPutsTheFilesBack) {
    const std::pair<GameOutcome, const char*> outcomes[] = {
        {GameOutcome::Plays, "The benchmarking is successful."},
        {GameOutcome::NoLog, "Benchmark aborted!"},
        {GameOutcome::Crash, "Benchmark aborted!"},
        {GameOutcome::ShortLog, "Benchmark aborted!"},
        {GameOutcome::Malformed, "Benchmark aborted! The demo log holds no valid score."},
    };
    for (const auto& [outcome, message] : outcomes) {
        SCOPED_TRACE(message);
        RunRequest request = world.Request();
        request.rows = {true, true, false, false, false, false, false, true};
        request.runsVga = 3;
        request.randomExe = true;
        request.screenshot = true;
        world.view.screenshotBox = true;
        world.Click(request);
        ASSERT_TRUE(world.GameRunning());
        world.GameEnds(outcome);
        while (world.GameRunning()) {
            world.GameEnds(GameOutcome::Plays);
        }
        EXPECT_EQ(world.view.message, message);
        ExpectAsBefore();
    }
}

// The user keeps files of their own under the names a run sets the game's
// files aside as. Each run sets aside under the next free name, and however
// it ends — finished, its game unable to start then Exit, killed then a new
// start — every byte is where it was, and the next run is not refused.
TEST_F(WaysOutTest, UserFilesUnderSetAsideNamesStayAsTheyAre) {
    const std::string user = RunWorld::kUserFolder;
    const std::string config = std::string(RunWorld::kInstallDir) + "Game\\Config\\";
    struct Case {
        const char* name;
        std::vector<std::string> userFiles;  // under set-aside names
        std::string freeName;                // where the run sets the game's file aside
    };
    const Case cases[] = {
        {"gameold.cfg", {user + "gameold.cfg"}, user + "gameold2.cfg"},
        {"gameold.cfg and gameold2.cfg",
         {user + "gameold.cfg", user + "gameold2.cfg"},
         user + "gameold3.cfg"},
        {"autoexec_old.cfg",
         {std::string(RunWorld::kInstallDir) + "autoexec_old.cfg"},
         std::string(RunWorld::kInstallDir) + "autoexec_old2.cfg"},
        {"benchmark_gpuold.cfg",
         {config + "benchmark_gpuold.cfg"},
         config + "benchmark_gpuold2.cfg"},
        {"CVarGroupsold", {config + "CVarGroupsold\\mine.cfg"}, config + "CVarGroupsold2\\"},
        {"ScreenShotsold",
         {user + "ScreenShotsold\\ScreenShot0000.jpg"},
         user + "ScreenShotsold2\\"},
    };
    enum class End { Finished, LaunchFailedThenExit, KilledThenStart };
    for (const Case& c : cases) {
        for (End end : {End::Finished, End::LaunchFailedThenExit, End::KilledThenStart}) {
            SCOPED_TRACE(std::string(c.name) + ", way out " +
                         std::to_string(static_cast<int>(end)));
            RunWorld world;
            world.AddUserAutoexec();
            world.AddUserCVarGroups();
            world.AddUserGameConfig();
            world.AddUserDemoConfigs();
            world.AddUserScreenShots(1);
            for (const auto& path : c.userFiles) {
                world.AddUserFile(path);
            }
            world.StartProgram();
            const auto before = world.GameFolders();
            for (int run = 0; run < 2; ++run) {
                RunRequest request = world.Request();
                request.qualityLevel = 4;  // writes autoexec.cfg too
                request.markedQuality = 4;
                request.screenshot = true;
                world.view.screenshotBox = true;
                world.fake.processes.failStart = end == End::LaunchFailedThenExit;
                world.Click(request);
                world.fake.processes.failStart = false;
                EXPECT_TRUE(world.fake.files.FileExists(c.freeName) ||
                            world.fake.files.FolderExists(c.freeName))
                    << "run " << run;
                EXPECT_TRUE(world.LostUserFiles().empty()) << "run " << run;
                if (end == End::Finished) {
                    world.GameEnds(GameOutcome::Plays);
                    EXPECT_EQ(world.view.message, "The benchmarking is successful.");
                } else if (end == End::LaunchFailedThenExit) {
                    world.Exit();
                    world.StartProgram();
                } else {
                    world.Kill();
                    world.StartProgram();
                }
                EXPECT_EQ(world.GameFolders(), before) << "run " << run;
                EXPECT_TRUE(world.LostUserFiles().empty()) << "run " << run;
                EXPECT_FALSE(world.fake.files.FileExists(kJournal)) << "run " << run;
                EXPECT_NE(world.Stored("NoErrorWarning"), "1") << "run " << run;
            }
        }
    }
}

// A hundred set-aside names are tried, "gameold.cfg" and "gameold2.cfg" to
// "gameold100.cfg": with all of them the user's, the run refuses before
// anything changes and names the file it could not set aside.
TEST_F(WaysOutTest, SetAsideNamesEndAfterAHundred) {
    const std::string user = RunWorld::kUserFolder;
    for (int taken : {99, 100}) {
        SCOPED_TRACE(taken);
        RunWorld world;
        world.AddUserGameConfig();
        for (int n = 1; n <= taken; ++n) {
            world.AddUserFile(user + "gameold" + (n == 1 ? "" : std::to_string(n)) + ".cfg");
        }
        world.StartProgram();
        const auto before = world.GameFolders();
        RunRequest request = world.Request();
        request.qualityLevel = 4;  // writes game.cfg, its own set aside first
        request.markedQuality = 4;
        world.Click(request);
        if (taken < 100) {
            ASSERT_TRUE(world.GameRunning());
            EXPECT_TRUE(world.fake.files.FileExists(user + "gameold100.cfg"));
            world.GameEnds(GameOutcome::Plays);
            EXPECT_EQ(world.view.message, "The benchmarking is successful.");
        } else {
            EXPECT_FALSE(world.GameRunning());
            EXPECT_EQ(world.view.message,
                      user + "game.cfg could not be set aside. Benchmark aborted!");
            EXPECT_FALSE(world.fake.files.FileExists(user + "gameold101.cfg"));
        }
        EXPECT_EQ(world.GameFolders(), before);
        EXPECT_TRUE(world.LostUserFiles().empty());
        EXPECT_FALSE(world.fake.files.FileExists(kJournal));
        EXPECT_NE(world.Stored("NoErrorWarning"), "1");
    }
}

// Each journal write is flushed to the disk, which a plan pays for between
// two games: the folder of groups and the four demo files are recorded in one.
TEST_F(WaysOutTest, TheGroupsAndDemoFilesAreSetAsideAfterOneJournalWrite) {
    RunRequest request = world.Request();
    request.randomExe = true;
    world.Click(request);
    ASSERT_TRUE(world.GameRunning());
    std::vector<std::string> journalWrites;
    std::vector<std::string> calls = world.fake.files.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] == "write " + kJournal) {
            journalWrites.push_back(i + 1 < calls.size() ? calls[i + 1] : "");
        }
    }
    const std::string config = std::string(RunWorld::kInstallDir) + "Game\\Config\\";
    // What follows each write: the change it records (the run's opening
    // write is followed by the one recording game.cfg).
    const std::vector<std::string> expected = {
        "write " + kJournal,
        "rename " + std::string(RunWorld::kUserFolder) + "game.cfg -> " + RunWorld::kUserFolder +
            "gameold.cfg",
        "shellmove " + std::string(RunWorld::kInstallDir) + "autoexec.cfg -> " +
            RunWorld::kInstallDir + "autoexec_old.cfg",
        "rename " + config + "CVarGroups -> " + config + "CVarGroupsold",
        "shellmove " + std::string(RunWorld::kInstallDir) + "Bin32\\Crysis.exe -> " +
            RunWorld::kInstallDir + "Bin32\\" + world.Run().State().ExeName,
    };
    EXPECT_EQ(journalWrites, expected);
    world.GameEnds(GameOutcome::Plays);
    ExpectAsBefore();
}

// A demo file without a free set-aside name refuses the run before the groups
// or any demo file recorded with it has moved.
TEST_F(WaysOutTest, ABatchOfSetAsidesIsRefusedBeforeAnyOfItMoves) {
    const std::string config = std::string(RunWorld::kInstallDir) + "Game\\Config\\";
    const std::string last = kDemoConfigNames[std::size(kDemoConfigNames) - 1];
    RunWorld taken;
    taken.AddUserCVarGroups();
    taken.AddUserDemoConfigs();
    for (int n = 1; n <= 100; ++n) {
        taken.AddUserFile(config + last + "old" + (n == 1 ? "" : std::to_string(n)) + ".cfg");
    }
    taken.StartProgram();
    const auto folders = taken.GameFolders();
    taken.Click(taken.Request());
    EXPECT_FALSE(taken.GameRunning());
    EXPECT_EQ(taken.view.message,
              config + last + ".cfg could not be set aside. Benchmark aborted!");
    for (const std::string& call : taken.fake.files.Calls()) {
        EXPECT_EQ(call.find("rename " + config), std::string::npos) << call;
    }
    EXPECT_EQ(taken.GameFolders(), folders);
    EXPECT_TRUE(taken.LostUserFiles().empty());
}

// A file of the user's under the random name the run would give the game:
// the run draws another name and starts the game, not that file.
TEST_F(WaysOutTest, ATakenRandomNameIsDrawnAgain) {
    const std::string taken =
        world.install.BinPath + MakeRandomName(6, world.fake.clock.ticks) + ".exe";
    world.AddUserFile(taken);
    before = world.GameFolders();
    RunRequest request = world.Request();
    request.randomExe = true;
    world.Click(request);
    ASSERT_TRUE(world.GameRunning());
    EXPECT_EQ(world.fake.processes.started.back().commandLine.find(taken), std::string::npos);
    world.GameEnds(GameOutcome::Plays);
    EXPECT_EQ(world.view.message, "The benchmarking is successful.");
    ExpectAsBefore();
}

// Names are drawn one after another while the folder has a file of that
// name; after a hundred draws more the run gives up and refuses, naming the
// executable, with nothing changed, rather than start the game under a
// user's file.
TEST_F(WaysOutTest, RandomNamesAreDrawnUntilOneIsFreeUpToAHundredTimes) {
    struct Case {
        int taken;    // files under the first names drawn
        bool starts;  // else refused
    };
    const Case cases[] = {{2, true}, {100, true}, {101, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        RunWorld world;
        world.AddUserGameConfig();
        const std::uint32_t seed = world.fake.clock.ticks;
        for (int n = 0; n < c.taken; ++n) {
            world.AddUserFile(world.install.BinPath +
                              MakeRandomName(6, seed + static_cast<std::uint32_t>(n)) + ".exe");
        }
        world.StartProgram();
        const auto before = world.GameFolders();
        RunRequest request = world.Request();
        request.randomExe = true;
        world.Click(request);
        ASSERT_EQ(world.GameRunning(), c.starts);
        if (c.starts) {
            const std::string name =
                MakeRandomName(6, seed + static_cast<std::uint32_t>(c.taken)) + ".exe";
            EXPECT_NE(world.fake.processes.started.back().commandLine.find(name), std::string::npos)
                << world.fake.processes.started.back().commandLine;
            world.GameEnds(GameOutcome::Plays);
            EXPECT_EQ(world.view.message, "The benchmarking is successful.");
        } else {
            EXPECT_EQ(world.view.message, world.install.BinPath +
                                              "Crysis.exe could not be set aside. Benchmark "
                                              "aborted!");
        }
        EXPECT_EQ(world.GameFolders(), before);
        EXPECT_TRUE(world.LostUserFiles().empty());
        EXPECT_FALSE(world.fake.files.FileExists(kJournal));
        EXPECT_NE(world.Stored("NoErrorWarning"), "1");
    }
}

TEST_F(WaysOutTest, TwoRunsInARowLeaveNothingBehind) {
    for (int run = 0; run < 2; ++run) {
        RunRequest request = world.Request();
        request.rows[6] = true;
        request.runsVga = 2;
        world.Click(request);
        world.GameEnds(GameOutcome::Plays);
        world.GameEnds(GameOutcome::Plays);
        EXPECT_EQ(world.view.message, "The benchmarking is successful.");
        ExpectAsBefore();
    }
}

TEST_F(WaysOutTest, StopEndsAfterTheGameUnderWayWithTheFilesBack) {
    RunRequest request = world.Request();
    request.rows = {true, true, true, false, false, false, false, false};
    request.screenshot = true;
    world.view.screenshotBox = true;
    world.Click(request);
    world.Run().RequestStop();
    ASSERT_TRUE(world.GameRunning());  // the game under way plays to its end
    world.GameEnds(GameOutcome::Plays);
    EXPECT_FALSE(world.GameRunning());
    EXPECT_EQ(world.fake.processes.started.size(), 1u);
    EXPECT_EQ(world.view.message, "Benchmark stopped.");
    EXPECT_EQ(world.view.ends, std::vector<RunEnd>{RunEnd::Stopped});
    EXPECT_EQ(world.view.resolutionsDone, std::vector<std::string>{"800"});
    EXPECT_TRUE(world.view.runButtonEnabled);
    ExpectAsBefore();
    // Stopping between runs changes nothing; the next run goes to its end.
    world.Run().RequestStop();
    world.Click(world.Request());
    world.GameEnds(GameOutcome::Plays);
    EXPECT_EQ(world.view.ends.back(), RunEnd::Finished);
}

TEST_F(WaysOutTest, OnlyARunThatMaySayItOpensTheReport) {
    for (bool open : {true, false}) {
        RunRequest request = world.Request();
        request.openResults = open;
        request.screenshot = true;
        world.view.screenshotBox = true;
        world.fake.shell.opened.clear();
        world.Click(request);
        world.GameEnds(GameOutcome::Plays);
        EXPECT_EQ(world.view.message, "The benchmarking is successful.");
        EXPECT_EQ(world.fake.shell.opened.size(), open ? 2u : 0u);
    }
}

TEST_F(WaysOutTest, OnlyTheChartImageUnwrittenIsNamedInTheMessage) {
    RunRequest request = world.Request();
    request.rows[6] = true;
    world.fake.files.MakeReadOnly(request.resultsFolder + "result_143005__09_12_2008chart.jpg");
    world.Click(request);
    world.GameEnds(GameOutcome::Plays);
    world.GameEnds(GameOutcome::Plays);
    EXPECT_EQ(world.view.message,
              "The benchmarking is successful, but the chart image could not be saved to " +
                  request.resultsFolder + "result_143005__09_12_2008chart.jpg");
    EXPECT_TRUE(
        world.fake.files.FileExists(request.resultsFolder + "result_143005__09_12_2008.htm"));
    ExpectAsBefore();
}

TEST_F(WaysOutTest, AFinishedRunLeavesItsResultFilesBesideTheReport) {
    RunRequest request = world.Request();
    request.rows[6] = true;
    request.runsVga = 3;
    world.Click(request);
    world.GameEnds(GameOutcome::Plays);
    world.GameEnds(GameOutcome::Plays);
    const std::string folder = request.resultsFolder + "result_143005__09_12_2008.";
    ASSERT_TRUE(world.fake.files.FileExists(folder + "htm"));
    const auto json = world.fake.files.ReadFile(folder + "json");
    const auto csv = world.fake.files.ReadFile(folder + "csv");
    ASSERT_TRUE(json && csv);
    const auto read = ReadResultJson(*json, "result_143005__09_12_2008.json");
    ASSERT_TRUE(read.record) << read.error;
    const ResultRecord& record = *read.record;
    EXPECT_EQ(record.options.runsVga, 3);
    EXPECT_EQ(record.options.demoTitle, "Crytek Built-in");
    ASSERT_EQ(record.resolutions.size(), 2u);
    EXPECT_EQ(record.resolutions[1].sizeText, "1920 x 1080");
    // The game logged averages 40.00, 41.00 and 42.00; the first run is skipped.
    const auto& runs = record.resolutions[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].skipped);
    EXPECT_EQ(runs[1].average.text, "41.00");
    EXPECT_EQ(runs[2].minimum.text, "32.00");
    EXPECT_EQ(runs[2].maximum.whole, 52);
    EXPECT_EQ(record.resolutions[0].statistics.count, 2);
    EXPECT_DOUBLE_EQ(record.resolutions[0].statistics.mean, 41.5);
    // A header row and one row per run the game played.
    EXPECT_EQ(std::count(csv->begin(), csv->end(), '\n'), 7);
}

TEST_F(WaysOutTest, EachFinishedResultHasItsOwnIdentifierAndNamesTheGameAndDriver) {
    const std::string json = world.Request().resultsFolder + "result_143005__09_12_2008.json";
    world.install.GameVersion = "1.1.1.6156";
    std::vector<std::string> ids;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        world.Click(world.Request());
        world.GameEnds(GameOutcome::Plays);
        const auto text = world.fake.files.ReadFile(json);
        ASSERT_TRUE(text);
        const auto read = ReadResultJson(*text, "r.json");
        ASSERT_TRUE(read.record) << read.error;
        ids.push_back(read.record->resultId);
        EXPECT_EQ(read.record->gameVersion, "1.1.1.6156");
        EXPECT_EQ(read.record->gameBitness, "32");  // the game in Bin32
        EXPECT_EQ(read.record->graphicsDriverVersion, "6.14.11.6921");
    }
    // Sixteen bytes of the system's random source each, none of the run's own making.
    const std::vector<std::string> expected = {"00010203-0405-4607-8809-0a0b0c0d0e0f",
                                               "10111213-1415-4617-9819-1a1b1c1d1e1f"};
    EXPECT_EQ(ids, expected);
}

TEST_F(WaysOutTest, OnlyAFinishedRunTakesAnIdentifierAndItsFileDoesWithoutOne) {
    world.Click(world.Request());
    world.GameEnds(GameOutcome::NoLog);
    ASSERT_NE(world.view.message, "The benchmarking is successful.");
    EXPECT_EQ(world.fake.random.requests, 0);

    // The system gives no random bytes: the result is written all the same.
    world.fake.random.fails = true;
    world.Click(world.Request());
    world.GameEnds(GameOutcome::Plays);
    EXPECT_EQ(world.view.message, "The benchmarking is successful.");
    EXPECT_EQ(world.fake.random.requests, 1);
    const auto text =
        world.fake.files.ReadFile(world.Request().resultsFolder + "result_143005__09_12_2008.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"result_id\": null,"), std::string::npos);
    const auto read = ReadResultJson(*text, "r.json");
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->resultId, "");
}

TEST_F(WaysOutTest, AnOldLogOfTheDemoIsGoneBeforeTheGameStarts) {
    world.AddOldDemoLog("island", "benchmark_gpu");
    world.Click(world.Request());
    ASSERT_TRUE(world.GameRunning());
    EXPECT_TRUE(world.staleLogsAtStart.empty());
    world.GameEnds(GameOutcome::Plays);
    EXPECT_EQ(world.view.message, "The benchmarking is successful.");
}

TEST_F(WaysOutTest, ExitWhileTheGameRunsLeavesTheRepairToTheNextStart) {
    world.Click(world.Request());
    ASSERT_TRUE(world.GameRunning());
    world.Exit();  // the game plays on and writes its log into the run's folders
    EXPECT_TRUE(world.fake.files.FileExists(kJournal));
    world.StartProgram();
    ExpectAsBefore();
}

TEST(KilledRunTest, RepairNeedsNoQuestionWhenTheUserHadNoAutoexec) {
    for (bool userAutoexec : {false, true}) {
        SCOPED_TRACE(userAutoexec ? "user's autoexec.cfg" : "no autoexec.cfg of the user's");
        RunWorld world;
        if (userAutoexec) {
            world.AddUserAutoexec();
        }
        world.StartProgram();
        const auto before = world.GameFolders();
        RunRequest request = world.Request(BenchMode::Cpu);  // writes autoexec.cfg
        world.Click(request);
        ASSERT_TRUE(world.GameRunning());
        ASSERT_TRUE(world.fake.files.FileExists(kAutoexec));
        world.Kill();
        world.StartProgram();
        EXPECT_EQ(world.GameFolders(), before);
        EXPECT_TRUE(world.fake.dialogs.confirms.empty());
        EXPECT_EQ(world.Stored("NoErrorWarning"), "0");
    }
}

TEST(KilledRunTest, DamagedJournalRepairsWhatItCanAndAsksOnlyWhenItCannotKnow) {
    struct Case {
        const char* name;
        std::string (*damage)(const std::string&);
        bool asks;
    };
    const Case cases[] = {
        {"cut short inside the autoexec text",
         [](const std::string& j) { return j.substr(0, j.find("autoexec=") + 14); }, true},
        {"foreign bytes", [](const std::string& j) { return "\xFF\xFE\x00garbage\r\n" + j; },
         false},
        {"emptied", [](const std::string&) { return std::string(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld world;
        world.AddUserGameConfig();
        world.StartProgram();
        const auto before = world.GameFolders();
        RunRequest request = world.Request(BenchMode::Cpu);
        request.randomExe = true;
        world.Click(request);
        world.Kill();
        const std::string journal = *world.fake.files.ReadFile(kJournal);
        world.fake.files.AddFile(kJournal, c.damage(journal));
        world.fake.dialogs.confirmAnswer = true;  // "yes, delete it"
        world.StartProgram();
        EXPECT_EQ(world.fake.dialogs.confirms.size(), c.asks ? 1u : 0u);
        EXPECT_TRUE(world.LostUserFiles().empty());
        auto now = world.GameFolders();
        if (!c.asks) {
            EXPECT_EQ(now, before);
        }
        EXPECT_EQ(world.Stored("NoErrorWarning"),
                  world.fake.files.FileExists(kJournal) ? "1" : "0");
    }
}

// A journal of the format before set-aside pairs: its run used the fixed
// names, so those come back at the next start.
TEST(KilledRunTest, AJournalOfTheEarlierFormatPutsBackUnderTheFixedNames) {
    for (const char* firstLine : {"Framewright run journal 2\r\n", ""}) {
        SCOPED_TRACE(*firstLine ? "second format" : "first format");
        RunWorld world;
        const std::string user = RunWorld::kUserFolder;
        const std::string config = std::string(RunWorld::kInstallDir) + "Game\\Config\\";
        world.AddUserFile(user + "gameold.cfg");
        world.AddUserFile(config + "benchmark_gpuold.cfg");
        world.fake.files.AddFile(user + "game.cfg", "the run's game.cfg");
        world.fake.files.AddFile(kJournal, std::string(firstLine) +
                                               "exe=\r\nexefolder=\r\nautoexec=\r\ndemolog=\r\n"
                                               "shots=0\r\n" +
                                               (*firstLine ? "end=1\r\n" : ""));
        world.StartProgram();
        EXPECT_EQ(world.fake.files.ReadFile(user + "game.cfg").value_or("").rfind("user:", 0), 0u);
        EXPECT_FALSE(world.fake.files.FileExists(user + "gameold.cfg"));
        EXPECT_TRUE(world.fake.files.FileExists(config + "benchmark_gpu.cfg"));
        EXPECT_TRUE(world.LostUserFiles().empty());
        EXPECT_FALSE(world.fake.files.FileExists(kJournal));
        EXPECT_EQ(world.Stored("NoErrorWarning"), "0");
    }
}

// A killed run's executable comes back from any name the run may give it:
// six of a-z and 0-9, the first and last of each range too.
TEST(KilledRunTest, TheExecutableComesBackFromEveryRandomName) {
    for (const std::string name :
         {"aaaaaa.exe", "zzzzzz.exe", "000000.exe", "999999.exe", "a0z9k3.exe"}) {
        SCOPED_TRACE(name);
        RunWorld world;
        world.AddUserGameConfig();
        world.StartProgram();
        const auto before = world.GameFolders();
        RunRequest request = world.Request();
        request.randomExe = true;
        world.Click(request);
        ASSERT_TRUE(world.GameRunning());
        world.Kill();
        // The same run, as if it had drawn this name.
        RunJournal journal = DecodeRunJournal(*world.fake.files.ReadFile(kJournal));
        const std::string drawn = world.install.BinPath + journal.exeName;
        ASSERT_TRUE(world.fake.files.Rename(drawn, world.install.BinPath + name));
        journal.exeName = name;
        world.fake.files.AddFile(kJournal, EncodeRunJournal(journal));
        world.StartProgram();
        EXPECT_EQ(world.GameFolders(), before);
        EXPECT_FALSE(world.fake.files.FileExists(world.install.BinPath + name));
        EXPECT_TRUE(world.LostUserFiles().empty());
        EXPECT_FALSE(world.fake.files.FileExists(kJournal));
    }
}

TEST(KilledRunTest, AJournalNamingOtherFilesMovesAndDeletesNothingOfThem) {
    // The user's program: no name the run gives its executable (six of a-z
    // and 0-9), down to the last of the six.
    for (const std::string toolName : {"tool.exe", "toolk_.exe", "Toolkt.exe"}) {
        SCOPED_TRACE(toolName);
        RunWorld world;
        const std::string thesis = "C:\\Users\\Ann\\thesis.log";
        const std::string tool = "C:\\Users\\Ann\\" + toolName;
        world.AddUserFile(thesis);
        world.AddUserFile(tool);
        {
            const std::string& log = thesis;
            RunJournal journal;
            journal.exeName = toolName;
            journal.exeFolder = "C:\\Users\\Ann\\";
            journal.demoLogPath = log;
            // Pairs whose names are not the run's own, one of them beside a real one.
            const std::string gameCfg = std::string(RunWorld::kUserFolder) + "game.cfg";
            journal.aside = {{AsideRole::GameConfig, thesis, tool},
                             {AsideRole::GameConfig, gameCfg, thesis},
                             {AsideRole::DemoConfig, tool, thesis}};
            world.fake.files.AddFile(kJournal, EncodeRunJournal(journal));
            world.StartProgram();
            EXPECT_TRUE(world.fake.files.FileExists(thesis));
            EXPECT_TRUE(world.fake.files.FileExists(tool));
            EXPECT_FALSE(world.fake.files.FileExists(kJournal));
        }
    }
}

TEST(RunJournalText, ReadsTheCurrentAndTheEarlierFormat) {
    RunJournal journal;
    journal.exeName = "k3x9qa.exe";
    journal.exeFolder = "C:\\Games\\Crysis\\Bin32\\";
    journal.autoexecText = "con_restricted = 0\r\nr_custom = 1\r\n";
    journal.demoLogPath = "C:\\Games\\Crysis\\Game\\Levels\\island\\benchmark_gpu.log";
    journal.screenshotsSetAside = true;
    journal.aside = {
        {AsideRole::GameConfig, "C:\\Users\\Ann\\game.cfg", "C:\\Users\\Ann\\gameold2.cfg"},
        {AsideRole::ScreenShots, "C:\\Users\\Ann\\ScreenShots\\",
         "C:\\Users\\Ann\\ScreenShotsold\\"},
        {AsideRole::Autoexec, "C:\\a\r\nb", "x"},  // a line break stays inside its line
        // An empty path keeps its place between the separators.
        {AsideRole::DemoConfig, "", "C:\\Users\\Ann\\coredemoold.cfg"},
        {AsideRole::CVarGroups, "C:\\Games\\Crysis\\Game\\Config\\CVarGroups\\", ""},
        {AsideRole::GameConfig, "", ""},
    };
    const RunJournal back = DecodeRunJournal(EncodeRunJournal(journal));
    EXPECT_EQ(back.exeName, journal.exeName);
    EXPECT_EQ(back.exeFolder, journal.exeFolder);
    EXPECT_EQ(back.autoexecText, journal.autoexecText);
    EXPECT_EQ(back.demoLogPath, journal.demoLogPath);
    EXPECT_TRUE(back.screenshotsSetAside);
    EXPECT_TRUE(back.complete);

    EXPECT_EQ(back.aside, journal.aside);
    EXPECT_FALSE(back.earlierFormat);

    const RunJournal earlier =
        DecodeRunJournal("exe=\r\nexefolder=\r\nautoexec=a\\r\\n\r\ndemolog=x.log\r\nshots=1\r\n");
    EXPECT_EQ(earlier.autoexecText, "a\r\n");
    EXPECT_TRUE(earlier.screenshotsSetAside);
    EXPECT_TRUE(earlier.complete);
    EXPECT_TRUE(earlier.earlierFormat);
    // A lone backslash at a line's end (no escape the program writes) stays.
    EXPECT_EQ(DecodeRunJournal("exefolder=C:\\\\Games\\\r\n").exeFolder, "C:\\Games\\");
    const RunJournal second =
        DecodeRunJournal("Framewright run journal 2\r\naside=gamecfg|a|b\r\nshots=0\r\nend=1\r\n");
    EXPECT_TRUE(second.earlierFormat);
    EXPECT_TRUE(second.aside.empty()) << "pairs came only with the current format";
    EXPECT_TRUE(second.complete);

    const std::string text = EncodeRunJournal(journal);
    EXPECT_FALSE(DecodeRunJournal(text.substr(0, text.size() - 4)).complete);

    // A pair holds exactly two separators: one more anywhere after the
    // second, right after it too, makes it no pair (a Windows path holds no "|").
    for (const char* pair : {"gamecfg|a|b|c", "gamecfg|a||b", "gamecfg|a|b|", "gamecfg|a"}) {
        SCOPED_TRACE(pair);
        const RunJournal read = DecodeRunJournal(
            std::string("Framewright run journal 3\r\naside=") + pair + "\r\nshots=0\r\nend=1\r\n");
        EXPECT_TRUE(read.aside.empty());
    }
    const RunJournal one =
        DecodeRunJournal("Framewright run journal 3\r\naside=gamecfg|a|b\r\nshots=0\r\nend=1\r\n");
    ASSERT_EQ(one.aside.size(), 1u);
    EXPECT_EQ(one.aside[0].aside, "b");
}

// The game changes the display mode and Windows moves and shrinks the window
// with it; every game's end gives the window back the rectangle it had at the
// click.
TEST(RunWindowBounds, EveryGameEndGivesTheWindowItsRectangleBack) {
    RunWorld world;
    world.StartProgram();
    world.view.bounds = WindowBounds{600, 500, 120, 90};
    RunRequest request = world.Request();
    request.rows[0] = true;  // two resolutions, two games
    world.Click(request);
    int games = 0;
    while (world.GameRunning()) {
        world.view.bounds = WindowBounds{800, 600, 0, 0};
        world.GameEnds(GameOutcome::Plays);
        ++games;
        const WindowBounds& b = world.view.bounds;
        EXPECT_EQ((std::vector<int>{b.width, b.height, b.left, b.top}),
                  (std::vector<int>{600, 500, 120, 90}))
            << "after game " << games;
    }
    EXPECT_EQ(games, 2);
}

// A game that changes one side of the rectangle only still gets it back.
TEST(RunWindowBounds, OneChangedSideIsGivenBack) {
    const WindowBounds before{600, 500, 120, 90};
    const std::vector<WindowBounds> moved = {
        {640, 500, 120, 90}, {600, 480, 120, 90}, {600, 500, 0, 90}, {600, 500, 120, 0}};
    for (const WindowBounds& afterGame : moved) {
        RunWorld world;
        world.StartProgram();
        world.view.bounds = before;
        world.Click(world.Request());
        world.view.bounds = afterGame;
        world.GameEnds(GameOutcome::Plays);
        const WindowBounds& b = world.view.bounds;
        EXPECT_EQ((std::vector<int>{b.width, b.height, b.left, b.top}),
                  (std::vector<int>{600, 500, 120, 90}))
            << "the game left " << afterGame.width << "x" << afterGame.height << " at "
            << afterGame.left << "," << afterGame.top;
    }
}

// Moving a window that is where it belongs still costs a resize and a
// repaint between two games.
TEST(RunWindowBounds, WindowLeftInPlaceIsNotMoved) {
    RunWorld world;
    world.StartProgram();
    RunRequest request = world.Request();
    request.rows[0] = true;
    world.Click(request);
    while (world.GameRunning()) {
        world.GameEnds(GameOutcome::Plays);
    }
    EXPECT_EQ(world.view.ends, std::vector<RunEnd>{RunEnd::Finished});
    EXPECT_EQ(world.view.boundsMoves, 0);
}

// The trace box is filled with every line before each game's start and not
// again while the game starts: the program's own work then takes the
// processor from the game's start.
TEST(RunTraceBox, FilledBeforeEachStartAndNotWhileTheGameStarts) {
    RunWorld world;
    world.StartProgram();
    std::size_t linesTold = 0;
    int toldWhileGameRuns = 0;
    world.view.onTraceChanged = [&] {
        linesTold = world.Trace().Lines().size();
        toldWhileGameRuns += world.GameRunning() ? 1 : 0;
    };
    std::vector<std::size_t> linesAtStart;
    std::vector<std::size_t> toldAtStart;
    auto playing = world.fake.processes.onStart;
    world.fake.processes.onStart = [&, playing](const std::string& line) {
        linesAtStart.push_back(world.Trace().Lines().size());
        toldAtStart.push_back(linesTold);
        playing(line);
    };
    RunRequest request = world.Request();
    request.rows[0] = true;  // two games
    world.Click(request);
    while (world.GameRunning()) {
        world.GameEnds(GameOutcome::Plays);
    }
    ASSERT_EQ(linesAtStart.size(), 2u);
    EXPECT_EQ(toldAtStart, linesAtStart);
    EXPECT_EQ(toldWhileGameRuns, 0);
    EXPECT_EQ(linesTold, world.Trace().Lines().size()) << "the run's last lines";
}

// The run count comes from a spin of 1 to 5; whatever else a request holds
// plays once, the ends of the range as they are.
TEST(RunCount, OutsideOneToFivePlaysOnce) {
    struct Case {
        int runs;
        const char* played;
    };
    for (const Case& c : {Case{0, "1"}, Case{1, "1"}, Case{2, "2"}, Case{5, "5"}, Case{6, "1"}}) {
        RunWorld world;
        world.StartProgram();
        RunRequest request = world.Request();
        request.runsVga = c.runs;
        world.Click(request);
        ASSERT_EQ(world.fake.processes.started.size(), 1u) << c.runs;
        EXPECT_NE(world.fake.processes.started[0].commandLine.find(std::string("+demo_num_runs ") +
                                                                   c.played + " "),
                  std::string::npos)
            << c.runs << ": " << world.fake.processes.started[0].commandLine;
    }
}

}  // namespace
}  // namespace fw::testing
