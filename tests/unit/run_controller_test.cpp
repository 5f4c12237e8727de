/*
 * Drives RunController end to end through a window fixture whose platform is faked: files,
 * processes, a clock, dialogs and a shell, with chart drawing recorded. Each test ticks settings
 * and presses the bench button, then plays every game through GameEnds, which writes the demo log
 * and ends the process. The controller reacts to that end by reading the log and starting the next
 * resolution or finishing. The tests check the command line, the game files set aside and put
 * back, the report, chart, screenshots and notes, the waits taken, each abort's message, and the
 * repair of a killed run at the next start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/run_controller.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_canvas.h"
#include "fakes/recording_surfaces.h"

namespace fw::testing {
namespace {

// The user's documents folder for the game, where game.cfg and the ScreenShots folder live; the
// other three paths lie under the install folder.
const std::string kDocs = "C:\\Users\\Ann\\Documents\\My Games\\Crysis\\";
const std::string kBin = std::string(kInstallDir) + "Bin64\\";
const std::string kConfig = std::string(kInstallDir) + "Game\\Config\\";
const std::string kLevels = std::string(kInstallDir) + "Game\\Levels\\";

// One playback of the demo log as the game writes it.
std::string DemoLog(int runs, double base) {
    // Run i gets an average of base + 5i, a minimum 10 below it and a maximum 10 above it. The
    // runs are written in CRLF text between two rows of 62 equals signs, so DemoLog(2, 40) holds
    // runs averaging 40 and 45.
    std::string log =
        std::string(62, '=') +
        "\r\nTimeDemo Play Started , (Total Frames: 2000, Recorded Time: 111.86s)\r\n";
    for (int i = 0; i < runs; ++i) {
        char block[400];
        double avg = base + i * 5;
        // snprintf cuts the text at the buffer's size rather than writing past it.
        std::snprintf(block, sizeof block,
                      "!TimeDemo Run %d Finished.\r\n    Play Time: 61.29s, Average FPS: %.2f\r\n"
                      "    Min FPS: %.2f at frame 1955, Max FPS: %.2f at frame 78\r\n"
                      "    Average Tri/Sec: -13398170, Tri/Frame: -410563\r\n"
                      "    Recorded/Played Tris ratio: -2.23\r\n",
                      i, avg, avg - 10, avg + 10);
        log += block;
    }
    log += "TimeDemo Play Ended, (" + std::to_string(runs) + " Runs Performed)\r\n" +
           std::string(62, '=') + "\r\n";
    return log;
}

class RunTest : public FormFixture {
protected:
    // A game install holding the user's own autoexec.cfg, game.cfg and screenshot, plus the
    // program's own CVarGroups file and core demo, with settings that tick two resolutions and two
    // runs each.
    RunTest() {
        auto& fs = fake.files;
        fs.AddFile(kBin + "Crysis.exe", "game");
        fs.AddFile(std::string(kInstallDir) + "autoexec.cfg", "user autoexec\r\n");
        fs.AddFile(kConfig + "CVarGroups\\sys_spec_shading.cfg", "game groups");
        fs.AddFile(kConfig + "benchmark_gpu.cfg", "gpu cfg");
        fs.AddFile(kConfig + "coredemo.cfg", "core cfg");
        fs.AddFile(kLevels + "island\\benchmark_gpu.tmd", "demo");
        fs.AddFolder(kLevels + "core");
        fs.AddFile(kDocs + "game.cfg", "user game.cfg");
        fs.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "user picture");
        fs.AddFile(std::string(kProgramFolder) + "CVarGroups\\sys_spec_ours.cfg", "ours");
        fs.AddFile(std::string(kProgramFolder) + "coredemo.tmd", "our core demo");
        Setting("1024", "1");
        Setting("hdw2", "1");
        Setting("Quality", "4");
        Setting("AFLevel", "3");
        Setting("AALevel", "2");
        Setting("Renderer", "2");
        Setting("RunNumber", "2");
        Setting("Demo", "1");
    }

    // The game folders as the user left them; the run must give them back.
    std::map<std::string, std::string> GameTrees() { return fake.files.Snapshot(kGameFolders); }

    // Start builds the window; the controller is attached to it with the recording surfaces before
    // the VGA button picks the graphics benchmark.
    void StartVga() {
        Start();
        run = std::make_unique<RunController>(*form, surfaces);
        form->VGAButtonClick();
    }

    // Plays the running game: writes its log (or not) and ends the process.
    void GameEnds(std::optional<std::string> log,
                  const std::string& logName = "benchmark_gpu.log") {
        // With no log given, the game ends having written nothing, which the controller treats as
        // an abort.
        if (log) {
            fake.files.AddFile(kLevels + "island\\" + logName, *log);
        }
        // Ending the process is what the controller waits for; each call moves the run on to its
        // next resolution or to its end.
        fake.processes.Terminate();
    }

    RecordingSurfaceFactory surfaces;
    // Reset together with the form in the kill tests, so the program seems to die while the game
    // runs.
    std::unique_ptr<RunController> run;
};

TEST_F(RunTest, TwoResolutionsRunInOrderAndLeaveTheGameAsItWas) {
    StartVga();
    const auto before = GameTrees();
    // Pressing starts only the first resolution's game; the others follow as each game ends.
    form->BenchButton.Press();

    ASSERT_EQ(fake.processes.started.size(), 1u);
    EXPECT_EQ(fake.processes.started[0].commandLine,
              kBin +
                  "Crysis.exe -DEVMODE +map island +demo benchmark_gpu +r_Width 1024 "
                  "+r_Height 768 +r_Fullscreen 1 +demo_num_runs 2 +demo_quit 1 "
                  "+s_SoundEnable 0 +s_MusicEnable 0 -DX10 +demo_time_of_day = 16 "
                  "r_Texture_Anisotropic_Level = 8 +r_FSAA = 1 +r_FSAA_samples = 4 "
                  "+r_FSAA_quality = 0");
    EXPECT_EQ(fake.processes.started[0].folder, kBin);
    // While the game runs, the run is marked and the game's files are ours.
    EXPECT_EQ(Stored("NoErrorWarning"), "1");
    // While the game runs, game.cfg has moved to gameold.cfg and autoexec.cfg to autoexec_old.cfg.
    // A new autoexec.cfg holds the run's lines, and the program's CVarGroups file sits in the
    // game's config.
    EXPECT_TRUE(fake.files.FileExists(kDocs + "gameold.cfg"));
    EXPECT_TRUE(fake.files.FileExists(std::string(kInstallDir) + "autoexec_old.cfg"));
    EXPECT_EQ(*fake.files.ReadFile(std::string(kInstallDir) + "autoexec.cfg"),
              "demo_ai = 0\r\ndemo_restart_level = 0\r\nr_UseGSParticles = 1\r\n"
              "r_ShadowGenGS = 1\r\nr_MotionBlur = 3\r\n");
    EXPECT_TRUE(fake.files.FileExists(kConfig + "CVarGroups\\sys_spec_ours.cfg"));
    EXPECT_FALSE(form->BenchButton.Enabled());

    GameEnds(DemoLog(2, 40));
    // The second game starts with the second resolution only after the first game's log has been
    // read.
    ASSERT_EQ(fake.processes.started.size(), 2u);
    EXPECT_NE(fake.processes.started[1].commandLine.find("+r_Width 1920 +r_Height 1080"),
              std::string::npos);
    // Each resolution reads a fresh log.
    EXPECT_FALSE(fake.files.FileExists(kLevels + "island\\benchmark_gpu.log"));

    GameEnds(DemoLog(2, 30));
    EXPECT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
    EXPECT_TRUE(form->BenchButton.Enabled());
    EXPECT_EQ(Stored("NoErrorWarning"), "0");
    // After the last game the user's files are back exactly as they were snapshotted.
    EXPECT_EQ(GameTrees(), before);

    const std::string folder = std::string(kProgramFolder) + "Benchmark\\";
    const std::string report = folder + "result_143005__09_12_2008.htm";
    ASSERT_TRUE(fake.files.FileExists(report));
    EXPECT_TRUE(fake.files.FileExists(folder + "result_143005__09_12_2008chart.jpg"));
    // The chart is kept as a JPEG beside the report, and no ch.bmp is left under the program
    // folder.
    EXPECT_FALSE(fake.files.FileExists(std::string(kProgramFolder) + "ch.bmp"));
    const std::string html = *fake.files.ReadFile(report);
    EXPECT_NE(
        html.find("<BR><B><FONT size=5>Resolution: 1024\xD7"
                  "768</FONT></B><BR>\r\n"
                  "<span class=\"style5\"><b>Result(1):</b>&nbsp;&nbsp;&nbsp;Minimum= 35 FPS"),
        std::string::npos);
    EXPECT_NE(html.find("<p align=\"center\"><img src=\"result_143005__09_12_2008chart.jpg\"><br>"),
              std::string::npos);
    EXPECT_EQ(fake.shell.opened, std::vector<std::string>{report});
    EXPECT_EQ(fake.clock.sleeps, (std::vector<int>{5000, 2000, 2000, 1000, 250}));
    // The chart shows each resolution's minimum, average and maximum.
    std::vector<std::string> texts;
    for (const DrawCall& call : surfaces.drawn) {
        if (!call.text.empty()) {
            texts.push_back(call.text);
        }
    }
    // The first repetition of each log is skipped. DemoLog(2, 40) leaves run 1 with minimum 35,
    // average 45 and maximum 55, and DemoLog(2, 30) leaves 25, 35 and 45, drawn in that order one
    // after the other.
    const std::vector<std::string> scores = {"35", "45", "55", "25", "35", "45"};
    // std::search finds the six texts as one unbroken stretch of the drawn texts.
    EXPECT_NE(std::search(texts.begin(), texts.end(), scores.begin(), scores.end()), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Demo: Crytek Built-in"), texts.end());
}

// The progress panel: while the system facts are collected it says so in
// the smaller caption alone; while the game runs, the larger caption and the
// resolution line below it; after the run it is gone.
TEST_F(RunTest, TheProgressPanelShowsWhatTheRunIsDoing) {
    // A snapshot of the progress panel: whether it shows, the big label's caption, left edge and
    // font size, and whether the resolution line shows.
    struct Panel {
        bool shown;
        std::string caption;
        int left;
        int fontSize;
        bool resolutionShown;
        bool operator==(const Panel&) const = default;
    };
    StartVga();
    const auto panel = [this] {
        return Panel{form->Panel2.Visible(), form->Label20.Caption(), form->Label20.Left(),
                     form->Label20.FontSize(), form->Label21.Visible()};
    };
    std::vector<Panel> seen;
    std::vector<std::string> resolutionLines;  // painted before each game starts
    // Every repaint records the panel, plus the resolution line's first 16 characters when it is
    // shown, so states between the press and the game's start are seen.
    host.onRepaint = [&] {
        seen.push_back(panel());
        if (form->Label21.Visible()) {
            resolutionLines.push_back(form->Label21.Caption().substr(0, 16));
        }
    };
    for (int run = 1; run <= 2; ++run) {  // the second starts from the first's end
        SCOPED_TRACE(run);
        seen.clear();
        resolutionLines.clear();
        form->BenchButton.Press();
        ASSERT_FALSE(seen.empty());
        // The first repaint comes while the facts are collected: smaller font, caption further
        // left, no resolution line.
        EXPECT_EQ(seen.front(),
                  (Panel{true, "Collecting system information, please wait...", 63, 10, false}));
        // When Press returns the first game is running, so the panel shows the larger caption and
        // the resolution line.
        EXPECT_EQ(panel(), (Panel{true, "Benchmarking in progress", 75, 12, true}));
        GameEnds(DemoLog(2, 40));
        GameEnds(DemoLog(2, 30));
        ASSERT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
        EXPECT_FALSE(form->Panel2.Visible());
        EXPECT_EQ(resolutionLines,
                  (std::vector<std::string>{"Resolution: 1024", "Resolution: 1920"}));
    }
}

// What waits for the run's end (the uploads after it) hears of it once,
// after the last game, never between two of them; the result file is there.
TEST_F(RunTest, RunEndIsToldOnceAfterTheLastGame) {
    StartVga();
    std::vector<RunEnd> ends;
    std::vector<bool> resultThere;
    // Called at the run's end; records how the run ended and whether the JSON result already
    // exists. That file sits beside the report and is named by swapping its last four characters,
    // .htm, for .json.
    run->WindowView().OnRunEnded = [&](RunEnd end) {
        ends.push_back(end);
        const std::string& report = run->Run().State().ReportPath;
        resultThere.push_back(!report.empty() &&
                              fake.files.FileExists(report.substr(0, report.size() - 4) + ".json"));
    };
    form->BenchButton.Press();
    GameEnds(DemoLog(2, 40));
    EXPECT_TRUE(ends.empty()) << "told between two games";
    GameEnds(DemoLog(2, 30));
    EXPECT_EQ(ends, std::vector<RunEnd>{RunEnd::Finished});
    EXPECT_EQ(resultThere, std::vector<bool>{true});

    // A second run in the same window whose game leaves no log ends as Aborted, and this is told
    // once more.
    form->BenchButton.Press();
    GameEnds(std::nullopt);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1], RunEnd::Aborted);
}

TEST_F(RunTest, MissingLogAbortsAfterTheFirstResolution) {
    StartVga();
    const auto before = GameTrees();
    form->BenchButton.Press();
    GameEnds(std::nullopt);
    // No second game starts after the first one leaves no log, the progress counts meet, and no
    // report is written.
    EXPECT_EQ(fake.processes.started.size(), 1u);
    EXPECT_EQ(form->MessageLabel.Caption(), "Benchmark aborted!");
    EXPECT_EQ(form->Run.TotalCount, form->Run.DoneCount);
    EXPECT_TRUE(form->BenchButton.Enabled());
    EXPECT_FALSE(form->Panel2.Visible());
    EXPECT_EQ(Stored("NoErrorWarning"), "0");
    EXPECT_EQ(GameTrees(), before);
    EXPECT_TRUE(fake.files.ListFiles(std::string(kProgramFolder) + "Benchmark").empty());
}

// major is the operating system's major version set on the fake; log is the demo log the game
// leaves, empty when none is left; gameLog is what the game's Game.log holds.
struct AbortCase {
    const char* name;
    int major;
    std::optional<std::string> log;
    std::string gameLog;
    std::string message;
};

class AbortTest : public RunTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortTest, EndsTheRunWithItsMessage) {
    const auto& c = GetParam();
    fake.os.major = c.major;
    // One run per resolution, matching the single-run logs of the cases.
    Setting("RunNumber", "1");
    StartVga();
    const auto before = GameTrees();
    form->BenchButton.Press();
    // Game.log appears while the game runs; it is removed before the comparison because the
    // snapshot was taken without it.
    fake.files.AddFile(std::string(kInstallDir) + "Game.log", c.gameLog);
    GameEnds(c.log);
    EXPECT_EQ(form->MessageLabel.Caption(), c.message);
    EXPECT_EQ(fake.processes.started.size(), 1u);
    fake.files.RemoveFile(std::string(kInstallDir) + "Game.log");
    EXPECT_EQ(GameTrees(), before);
}

// One run's log cut before its Play Ended line, as if the game stopped writing early.
std::string ShortLog() {
    std::string log = DemoLog(1, 40);
    return log.substr(0, log.rfind("TimeDemo Play Ended"));
}

// A runaway-thread error in Game.log adds the DirectX 10 hint only with major version 6. A log
// without its end line and one whose average is not a number both abort the run.
INSTANTIATE_TEST_SUITE_P(
    Logs, AbortTest,
    ::testing::Values(AbortCase{"RunawayOnVista", 6, std::nullopt, "[Error] Runaway thread\r\n",
                                "Maybe your VGA card isn't DirectX 10-capable. Benchmark aborted!"},
                      AbortCase{"RunawayOnXp", 5, std::nullopt, "[Error] Runaway thread\r\n",
                                "Benchmark aborted!"},
                      AbortCase{"ShortLog", 6, ShortLog(), "", "Benchmark aborted!"},
                      AbortCase{"GarbageValue", 6,
                                "x\r\nx\r\n!TimeDemo Run 0 Finished.\r\n    Average FPS: abc\r\n   "
                                " Min FPS: 1 Max FPS: "
                                "2\r\nx\r\nx\r\nx\r\nx\r\n",
                                "", "Benchmark aborted! The demo log holds no valid score."}),
    [](const auto& info) { return std::string(info.param.name); });

// The game appends to its demo log; one another program holds open cannot be
// removed before the game starts.
TEST_F(RunTest, AHeldOpenLogGivesOnlyWhatEachStartAppended) {
    const std::string log = kLevels + "island\\benchmark_gpu.log";
    // An earlier start's log with averages 90 and 95, held open so it cannot be removed before the
    // game starts.
    fake.files.AddFile(log, DemoLog(2, 90));
    fake.files.HoldOpen(log);
    StartVga();
    form->BenchButton.Press();
    ASSERT_EQ(fake.processes.started.size(), 1u);
    // The game appends rather than rewrites; the report shows that only the bytes after those
    // present at the start are read.
    fake.files.Append(log, DemoLog(2, 40));
    fake.processes.Terminate();
    ASSERT_EQ(fake.processes.started.size(), 2u);  // the read log could not go either
    fake.files.Append(log, DemoLog(2, 30));
    fake.processes.Terminate();

    EXPECT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
    const std::string folder = std::string(kProgramFolder) + "Benchmark\\";
    const std::string html = *fake.files.ReadFile(folder + "result_143005__09_12_2008.htm");
    // Second repetition of each start: 45 and 35 on average; the earlier 95 never.
    EXPECT_NE(html.find("Minimum= 35 FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Average= 45 FPS"),
              std::string::npos);
    EXPECT_NE(html.find("Minimum= 25 FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Average= 35 FPS"),
              std::string::npos);
    // No figure from the earlier log, whose second run averaged 95, reaches the report.
    EXPECT_EQ(html.find("95 FPS"), std::string::npos);
    const auto& trace = form->DebugMemo.Lines();
    // The trace names the held log and how many leading bytes were skipped: the full size of
    // DemoLog(2, 90).
    EXPECT_NE(std::find(trace.begin(), trace.end(),
                        "Demo log not removed: " + log + "; its first " +
                            std::to_string(DemoLog(2, 90).size()) + " bytes are not this start's"),
              trace.end());
}

TEST_F(RunTest, AHeldOpenLogTheGameAddedNothingToAbortsTheRun) {
    const std::string log = kLevels + "island\\benchmark_gpu.log";
    fake.files.AddFile(log, DemoLog(2, 90));
    fake.files.HoldOpen(log);
    StartVga();
    form->BenchButton.Press();
    // The game ends having appended nothing, so there is no new figure and the run aborts before
    // any report is written.
    fake.processes.Terminate();
    EXPECT_EQ(form->MessageLabel.Caption(), "Benchmark aborted!");
    EXPECT_EQ(fake.processes.started.size(), 1u);
    EXPECT_TRUE(fake.files.ListFiles(std::string(kProgramFolder) + "Benchmark").empty());
}

TEST_F(RunTest, ALogThatCanBeNeitherRemovedNorReadStopsTheRunBeforeTheGame) {
    const std::string log = kLevels + "island\\benchmark_gpu.log";
    fake.files.AddFile(log, DemoLog(2, 90));
    // false makes the held log unreadable as well as unremovable, so the stale bytes cannot even
    // be measured.
    fake.files.HoldOpen(log, false);
    StartVga();
    const auto before = GameTrees();
    form->BenchButton.Press();
    // The run stops before any game starts and leaves the files, the mark and the button as they
    // were.
    EXPECT_TRUE(fake.processes.started.empty());
    EXPECT_EQ(form->MessageLabel.Caption(),
              "The demo log " + log +
                  " could not be removed or read before the game's start. Benchmark aborted!");
    EXPECT_TRUE(form->BenchButton.Enabled());
    EXPECT_FALSE(form->Panel2.Visible());
    EXPECT_EQ(Stored("NoErrorWarning"), "0");
    EXPECT_EQ(GameTrees(), before);
}

TEST_F(RunTest, KilledRunIsRepairedAtTheNextStart) {
    Setting("Re", "1");
    StartVga();
    const auto before = GameTrees();
    form->BenchButton.Press();
    ASSERT_EQ(fake.processes.started.size(), 1u);
    EXPECT_FALSE(fake.files.FileExists(kBin + "Crysis.exe"));  // under its random name
    // The program dies here; the next start finds the mark.
    run.reset();
    form.reset();
    // Dropping the pending process means its end never reaches the dead controller; the log the
    // game leaves afterwards is read by nobody.
    fake.processes.pending = nullptr;
    fake.files.AddFile(kLevels + "island\\benchmark_gpu.log", DemoLog(1, 40));
    form = std::make_unique<TForm1>(platform, host, false);
    run = std::make_unique<RunController>(*form, surfaces);
    // FormCreate finds NoErrorWarning still set, clears it and puts the game folders back without
    // asking about autoexec.cfg.
    form->FormCreate();
    EXPECT_EQ(Stored("NoErrorWarning"), "0");
    EXPECT_TRUE(fake.dialogs.confirms.empty());  // the run's own autoexec.cfg needs no question
    EXPECT_EQ(GameTrees(), before);
}

TEST_F(RunTest, KilledRunKeepsItsScreenshotOutOfTheUsersFolder) {
    Setting("ScreenShot", "1");
    Setting("Frame", "850");
    StartVga();
    const auto before = GameTrees();
    form->BenchButton.Press();
    // The game goes on after the program died and saves its picture.
    fake.files.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "run shot");
    run.reset();
    form.reset();
    fake.processes.pending = nullptr;
    form = std::make_unique<TForm1>(platform, host, false);
    run = std::make_unique<RunController>(*form, surfaces);
    form->FormCreate();
    // The next start moves the run's late screenshot into the program's ScreenShots folder and
    // gives the user's folder back as it was.
    EXPECT_EQ(GameTrees(), before);
    EXPECT_EQ(*fake.files.ReadFile(std::string(kProgramFolder) + "ScreenShots\\ScreenShot0000.jpg"),
              "run shot");
}

TEST_F(RunTest, ProcessorRunLeavesTheUsersScreenshotAlone) {
    Setting("ScreenShot", "1");
    Setting("DemoCPU", "1");
    Setting("hdw2", "0");
    fake.files.AddFile(kLevels + "ice\\benchmark_cpuice.tmd", "demo");
    Start();
    run = std::make_unique<RunController>(*form, surfaces);
    // The CPU button selects the processor benchmark, whose demo lies in the ice level.
    form->CPUButtonClick();
    const auto before = GameTrees();
    form->BenchButton.Press();
    ASSERT_EQ(fake.processes.started.size(), 1u);
    fake.files.AddFile(kLevels + "ice\\benchmark_cpuice.log", DemoLog(1, 40));
    fake.processes.Terminate();
    EXPECT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
    // Even with screenshots on, the user's picture stays untouched.
    EXPECT_EQ(*fake.files.ReadFile(kDocs + "ScreenShots\\ScreenShot0000.jpg"), "user picture");
    EXPECT_EQ(GameTrees(), before);
}

TEST_F(RunTest, RepairWithoutARecordAsksAboutAutoexec) {
    // The mark is set with no run journal, and old copies of game.cfg and a demo config wait
    // beside the originals.
    Setting("NoErrorWarning", "1");
    fake.files.AddFile(kDocs + "Gameold.cfg", "original");
    fake.files.AddFile(kConfig + "benchmark_cpuiceold.cfg", "original ice");
    // The autoexec question will be answered no.
    fake.dialogs.confirmAnswer = false;
    Start();
    run = std::make_unique<RunController>(*form, surfaces);
    // The repair hook is wired after the window's creation in this test, so run it again.
    Setting("NoErrorWarning", "1");
    form->seams.RepairAtStart();
    // Both old copies go back under their original names; the lone question begins with Confirm:,
    // and after the no, autoexec.cfg stays.
    EXPECT_EQ(*fake.files.ReadFile(kDocs + "Game.cfg"), "original");
    EXPECT_EQ(*fake.files.ReadFile(kConfig + "benchmark_cpuice.cfg"), "original ice");
    ASSERT_EQ(fake.dialogs.confirms.size(), 1u);
    EXPECT_EQ(fake.dialogs.confirms[0].substr(0, 9), "Confirm: ");
    EXPECT_TRUE(fake.files.FileExists(std::string(kInstallDir) + "autoexec.cfg"));
    EXPECT_EQ(Stored("NoErrorWarning"), "0");
}

TEST_F(RunTest, ExitWithoutARunKeepsTheUsersAutoexec) {
    StartVga();
    const auto before = GameTrees();
    // Closing the program without a run leaves the game folders alone.
    form->SpeedButton1Click();
    EXPECT_EQ(GameTrees(), before);
}

// A "ScreenShotsold" folder no run journal knows is the user's own: it stays
// as it is, and the user's ScreenShots folder waits under the next free name.
TEST_F(RunTest, UsersOwnScreenShotsoldFolderStaysAsItIs) {
    Setting("ScreenShot", "1");
    Setting("Frame", "850");
    // A picture in a ScreenShotsold folder that the run did not make.
    fake.files.AddFile(kDocs + "ScreenShotsold\\ScreenShot0000.jpg", "older picture");
    StartVga();
    form->BenchButton.Press();
    // The game writes the run's screenshot into the emptied folder.
    fake.files.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "run shot 1");
    GameEnds(DemoLog(2, 40));
    fake.files.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "run shot 2");
    GameEnds(DemoLog(2, 40));
    EXPECT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
    // No second old folder remains after the run; ListFiles gives names in lower case.
    EXPECT_FALSE(fake.files.FolderExists(kDocs + "ScreenShotsold2"));
    EXPECT_EQ(fake.files.ListFiles(kDocs + "ScreenShotsold"),
              (std::vector<std::string>{"screenshot0000.jpg"}));
    EXPECT_EQ(*fake.files.ReadFile(kDocs + "ScreenShotsold\\ScreenShot0000.jpg"), "older picture");
    std::vector<std::string> contents;
    for (auto& name : fake.files.ListFiles(kDocs + "ScreenShots")) {
        contents.push_back(*fake.files.ReadFile(kDocs + "ScreenShots\\" + name));
    }
    EXPECT_EQ(contents, (std::vector<std::string>{"user picture"}));
    const std::string shots = std::string(kProgramFolder) + "ScreenShots\\";
    // The first resolution's screenshot is kept under the frame, the run's time stamp and the
    // size, and the second resolution's is described by a .txt notes file.
    EXPECT_EQ(*fake.files.ReadFile(shots + "frame850_143005__09_12_2008_1024\xD7"
                                           "768.jpg"),
              "run shot 1");
    EXPECT_TRUE(fake.files.FileExists(shots + "frame850_143005__09_12_2008_1920\xD7"
                                              "1080.txt"));
    // The shell opens the screenshot folder last.
    EXPECT_EQ(fake.shell.opened.back(), shots);
}

// Each of the three is told to the run on its own: one changed alone between
// the games describes the second screenshot.
TEST_F(RunTest, EachLateValueChangedAloneReachesTheLaterScreenshot) {
    // Each case changes one value between the two games. secondNotes names the second resolution's
    // notes file, and line is the text it must hold.
    const struct {
        const char* name;
        void (*change)(TForm1&);
        const char* secondNotes;  // "" when the second screenshot is not kept
        const char* line;
    } cases[] = {
        {"frame", [](TForm1& f) { f.FrameEdit.SetText("1200", ','); },
         "frame1200_143005__09_12_2008_1920\xD7"
         "1080.txt",
         "Frame: 1200\r\n"},
        {"note", [](TForm1& f) { f.NoteEdit.SetText("after"); },
         "frame850_143005__09_12_2008_1920\xD7"
         "1080.txt",
         "Note: after\r\n"},
        {"screenshot box", [](TForm1& f) { f.ScreenBox.UserToggle(); }, "", ""},
    };
    const std::string shots = std::string(kProgramFolder) + "ScreenShots\\";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Setting("ScreenShot", "1");
        Setting("Frame", "850");
        // Every case starts a fresh window with the same settings.
        StartVga();
        form->BenchButton.Press();
        fake.files.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "run shot 1");
        GameEnds(DemoLog(2, 40));
        // The change lands after the first game ends and before the second, so only the second
        // screenshot can show it.
        c.change(*form);
        fake.files.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "run shot 2");
        GameEnds(DemoLog(2, 40));
        ASSERT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
        const std::vector<std::string> kept = fake.files.ListFiles(shots);
        const auto second = std::count_if(kept.begin(), kept.end(), [](const std::string& name) {
            return name.find(
                       "1920\xD7"
                       "1080") != std::string::npos;
        });
        // With the box cleared, no kept file names the second size.
        if (*c.secondNotes == '\0') {
            EXPECT_EQ(second, 0) << "the box was cleared";
        } else {
            const auto notes = fake.files.ReadFile(shots + c.secondNotes);
            ASSERT_TRUE(notes);
            EXPECT_NE(notes->find(c.line), std::string::npos) << *notes;
        }
        // Kept files are removed so the next case counts only its own.
        for (const std::string& name : kept) {
            fake.files.RemoveFile(shots + name);
        }
    }
}

// The frame and the note are looked at when each screenshot is kept: what the
// window shows then, told to the run as it changes.
TEST_F(RunTest, FrameAndNoteChangedDuringTheRunDescribeTheLaterScreenshot) {
    Setting("ScreenShot", "1");
    Setting("Frame", "850");
    StartVga();
    form->NoteEdit.SetText("before");
    form->BenchButton.Press();
    fake.files.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "run shot 1");
    GameEnds(DemoLog(2, 40));
    // Both values change while the second game runs; the first notes were already written with 850
    // and before.
    form->FrameEdit.SetText("1200", ',');
    form->NoteEdit.SetText("after");
    fake.files.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "run shot 2");
    GameEnds(DemoLog(2, 40));
    ASSERT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
    const std::string shots = std::string(kProgramFolder) + "ScreenShots\\";
    const auto first = fake.files.ReadFile(shots +
                                           "frame850_143005__09_12_2008_1024\xD7"
                                           "768.txt");
    const auto second = fake.files.ReadFile(shots +
                                            "frame1200_143005__09_12_2008_1920\xD7"
                                            "1080.txt");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->find("Frame: 850\r\n"), std::string::npos);
    EXPECT_NE(first->find("Note: before\r\n"), std::string::npos);
    EXPECT_NE(second->find("Frame: 1200\r\n"), std::string::npos);
    EXPECT_NE(second->find("Note: after\r\n"), std::string::npos);
    // The report keeps the note of the click.
    const auto report = fake.files.ReadFile(std::string(kProgramFolder) +
                                            "Benchmark\\result_143005__09_12_2008.htm");
    ASSERT_TRUE(report);
    // The report takes the note as it was at the press, not the later one.
    EXPECT_NE(report->find("</span> before</FONT>"), std::string::npos);
}

// Unticked while the game runs: no screenshot is kept and described under
// the run's name (what the game left goes where the put-back puts it).
TEST_F(RunTest, ScreenshotBoxUntickedDuringTheRunKeepsNoScreenshot) {
    Setting("ScreenShot", "1");
    Setting("Frame", "850");
    StartVga();
    form->BenchButton.Press();
    // Unticking after the press still reaches the running run.
    form->ScreenBox.SetChecked(false);
    fake.files.AddFile(kDocs + "ScreenShots\\ScreenShot0000.jpg", "run shot 1");
    GameEnds(DemoLog(2, 40));
    GameEnds(DemoLog(2, 40));
    ASSERT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
    for (const std::string& name :
         fake.files.ListFiles(std::string(kProgramFolder) + "ScreenShots")) {
        // No kept file name starts with frame.
        EXPECT_NE(name.rfind("frame", 0), 0u) << name;
    }
}

TEST_F(RunTest, UnwritableConfigurationEndsTheRunWithFilesBack) {
    StartVga();
    const auto before = GameTrees();
    // With both names read-only, the user's autoexec.cfg cannot be moved aside.
    fake.files.MakeReadOnly(std::string(kInstallDir) + "autoexec.cfg");
    fake.files.MakeReadOnly(std::string(kInstallDir) + "autoexec_old.cfg");
    form->BenchButton.Press();
    EXPECT_TRUE(fake.processes.started.empty());
    // The user's autoexec.cfg cannot be moved aside, so nothing may be written over it.
    EXPECT_EQ(form->MessageLabel.Caption(),
              std::string(kInstallDir) + "autoexec.cfg could not be set aside. Benchmark aborted!");
    EXPECT_TRUE(form->BenchButton.Enabled());
    EXPECT_EQ(Stored("NoErrorWarning"), "0");
    EXPECT_EQ(GameTrees(), before);
}

TEST_F(RunTest, ValidationStopsBeforeAnythingChanges) {
    Setting("Demo", "3");
    StartVga();
    // A snapshot of every file, not only the game folders.
    const auto before = fake.files.Snapshot();
    form->Trace.Add("old trace");
    form->BenchButton.Press();
    // Demo 3 needs custom demo options that the fixture never sets, so validation stops first: no
    // trace line is shown and no file changes.
    EXPECT_EQ(form->MessageLabel.Caption(), "Please set ALL custom demo options!");
    EXPECT_TRUE(form->DebugMemo.Lines().empty());
    EXPECT_EQ(fake.files.Snapshot(), before);
}

// Gathering the system's facts takes a while: the window is painted again
// once the resolutions are counted, before the facts are gathered, as well as
// when the preparing begins.
TEST_F(RunTest, TheWindowIsPaintedBeforeTheFactsAreGathered) {
    StartVga();
    std::vector<int> factsReadAtRepaint;
    // Records how many times the product name has been read by each repaint.
    host.onRepaint = [&] { factsReadAtRepaint.push_back(fake.system.productNameReads); };
    fake.system.productNameReads = 0;
    form->BenchButton.Press();
    ASSERT_GE(factsReadAtRepaint.size(), 3u);
    // Two repaints come before the first fact is read, and the third after one read.
    EXPECT_EQ(std::vector<int>(factsReadAtRepaint.begin(), factsReadAtRepaint.begin() + 3),
              (std::vector<int>{0, 0, 1}));
}

TEST_F(RunTest, EmptySelectionShowsTheDialog) {
    Setting("1024", "0");
    Setting("hdw2", "0");
    StartVga();
    // The progress panel is on screen before the resolutions are counted.
    std::vector<std::string> painted;
    host.onRepaint = [&] {
        // Records the big caption at each repaint, or an empty text while the panel is hidden.
        painted.push_back(form->Panel2.Visible() ? form->Label20.Caption() : std::string());
    };
    form->BenchButton.Press();
    // Only one repaint happens: the panel shows before the resolutions are counted, and the empty
    // count stops the run there.
    EXPECT_EQ(painted, std::vector<std::string>{"Collecting system information, please wait..."});
    ASSERT_FALSE(fake.dialogs.taskDialogs.empty());
    EXPECT_EQ(fake.dialogs.taskDialogs.back().instruction, "Please, choose a resolution!");
    EXPECT_EQ(fake.dialogs.taskDialogs.back().content,
              "You do not choose a resolution of benchmark.");
    EXPECT_TRUE(form->BenchButton.Enabled());
    EXPECT_TRUE(fake.processes.started.empty());
}

TEST_F(RunTest, LaunchFailureReportsProgramError) {
    // The game's process cannot be started.
    fake.processes.failStart = true;
    StartVga();
    form->BenchButton.Press();
    EXPECT_EQ(form->MessageLabel.Caption(), "Program error, benchmark aborted!");
    EXPECT_TRUE(form->BenchButton.Enabled());
}

// The log's 2000 ms of settling count from the game's end: the time the
// window spends after it (here each message pump) is part of them.
TEST_F(RunTest, TheLogSettlesTwoSecondsAfterTheGameEnds) {
    struct Case {
        const char* name;
        int lookingForThe64BitGame;  // looks that still find it running
        std::uint32_t pumpMs;
        std::vector<int> sleeps;
    };
    // The settling wait is 2000 ms less the time spent pumping after the game's end, never below
    // zero: 2000 − 30 = 1970, while 2000 and 2600 both give 0.
    const std::vector<Case> cases = {
        {"nothing after the end", 0, 0, {2000, 250}},
        {"a pump of 30 ms", 0, 30, {1970, 250}},
        {"a pump as long as the settling", 0, 2000, {0, 250}},
        {"a pump longer than the settling", 0, 2600, {0, 250}},
        // Handed over: from when the last look found the 64-bit game gone.
        {"the 64-bit game looked for twice", 2, 30, {5000, 5000, 2000, 250}},
    };
    Setting("hdw2", "0");
    StartVga();
    // One run after another in the same window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->BenchButton.Press();
        // Cleared after the press, so only the waits after the game ends are compared.
        fake.clock.sleeps.clear();
        // The 64-bit game is found running this many times before a look finds it gone.
        fake.processes.runningLooks["Crysis64.exe"] = c.lookingForThe64BitGame;
        // Each message pump moves the clock on by the case's time.
        fake.clock.onProcessMessages = [this, &c] { fake.clock.ticks += c.pumpMs; };
        GameEnds(DemoLog(2, 40));
        // Unhooked so that no later pump moves the clock.
        fake.clock.onProcessMessages = nullptr;
        EXPECT_EQ(fake.clock.sleeps, c.sleeps);
        EXPECT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
    }
}

TEST_F(RunTest, SixtyFourBitGameIsAwaited) {
    Setting("hdw2", "0");
    StartVga();
    form->BenchButton.Press();
    fake.processes.runningLooks["Crysis64.exe"] = 2;
    GameEnds(DemoLog(2, 40));
    // Not cleared after the press, so the list begins with the 5000 ms the first test also
    // records. Then comes one 5000 ms wait for each of the two looks that still find the game,
    // then the settling and the last wait.
    EXPECT_EQ(fake.clock.sleeps, (std::vector<int>{5000, 5000, 5000, 2000, 250}));
    EXPECT_EQ(fake.clock.messagePumps, 3);
    EXPECT_EQ(form->MessageLabel.Caption(), "The benchmarking is successful.");
}

}  // namespace
}  // namespace fw::testing
