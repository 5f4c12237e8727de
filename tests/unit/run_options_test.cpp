// Every value of every run option, set on the window as a user sets it: it is
// stored, it comes back at the next start, and it reaches the game.
#include <gtest/gtest.h>

#include <functional>

#include "app/run_controller.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_surfaces.h"

namespace fw::testing {
namespace {

// The fake user's documents folder; the test reads game.cfg from here when a case names a
// gameConfigLine.
const std::string kDocs = "C:\\Users\\Ann\\Documents\\My Games\\Crysis\\";
// The folder under the install directory where the fixture places Crysis.exe, so that a run has a
// game to start.
const std::string kBin = std::string(kInstallDir) + "Bin64\\";

// One parameter of the suite. Its name becomes the test's name through the instantiation lambda,
// so every case needs a distinct name made only of letters, digits and underscores.
struct OptionCase {
    std::string name;
    BenchMode mode;
    // The fake is passed as well so that a case can queue dialog answers before pressing a button,
    // as DemoCustom does.
    std::function<void(TForm1&, FakePlatform&)> set;  // what the user does
    // Checked through Stored right after set and before any restart, so it proves the setting was
    // written and not just shown on the window.
    std::string storedName;
    std::string storedValue;
    // Must appear in the game's command line; "!" + text: must not.
    std::vector<std::string> commandLine;
    // A line that game.cfg must hold, when not empty.
    std::string gameConfigLine{};
    // What the user must choose again after a new start (nothing stores it).
    std::function<void(TForm1&)> again{};
};

// Lets gtest print a failing case by its name rather than by its raw bytes.
void PrintTo(const OptionCase& c, std::ostream* out) {
    *out << c.name;
}

// The text stands in the command line as whole tokens.
bool HasTokens(const std::string& line, std::string text) {
    // Only trailing spaces are cut. A leading space stays, so the match must follow a space, and
    // the end is checked below. For example, " -DX9 " becomes " -DX9", which matches " -DX9 +map"
    // but not " -DX9x".
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    // Every occurrence is tried, each search starting one past the last hit. For " +demo_num_runs
    // 1" in "+demo_num_runs 10 +demo_num_runs 1", the first hit is followed by '0' and is skipped,
    // and the second hit ends the line.
    for (auto at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) {
        const auto end = at + text.size();
        if (end == line.size() || line[end] == ' ') {
            return true;
        }
    }
    return false;
}

// Row 1 ("1024") is checked by the fixture's stored defaults, so it is unchecked first to leave
// only the wanted row. For r == 1 it is unchecked and then checked again. The mouse-leave handler
// is then fired, as when the user leaves the list.
void Row(TForm1& f, int row) {
    f.res.SetItemChecked(1, false);
    f.res.SetItemChecked(row, true);
    f.resMouseLeave();
}

std::vector<OptionCase> Cases() {
    std::vector<OptionCase> cases;
    // Each row gives its stored setting name and the width and height tokens it must produce. The
    // array index is the list row.
    const std::pair<const char*, const char*> rows[] = {
        {"800", "+r_Width 800 +r_Height 600"},    {"1024", "+r_Width 1024 +r_Height 768"},
        {"1280", "+r_Width 1280 +r_Height 1024"}, {"1600", "+r_Width 1600 +r_Height 1200"},
        {"2048", "+r_Width 2048 +r_Height 1536"}, {"hdw1", "+r_Width 1280 +r_Height 768"},
        {"hdw2", "+r_Width 1920 +r_Height 1080"}, {"hdw3", "+r_Width 1920 +r_Height 1200"}};
    for (int r = 0; r < 8; ++r) {
        cases.push_back({std::string("Row_") + rows[r].first,
                         BenchMode::Vga,
                         [r](TForm1& f, FakePlatform&) { Row(f, r); },
                         rows[r].first,
                         "1",
                         {rows[r].second}});
    }
    // The box item q is stored as q+1 and must reach game.cfg. For q = 0, Quality is "1" and the
    // line is "sys_spec_Water = 1".
    for (int q = 0; q < 4; ++q) {
        cases.push_back({"Quality" + std::to_string(q + 1),
                         BenchMode::Vga,
                         [q](TForm1& f, FakePlatform&) {
                             f.QualityBox.SetItemIndex(q);
                             f.QualityBoxMouseLeave();
                         },
                         "Quality",
                         std::to_string(q + 1),
                         {},
                         "sys_spec_Water = " + std::to_string(q + 1)});
    }
    // Indexed by the AABox item, and AALevel stores that item as it is. For the last item, 7, no
    // +r_FSAA text may appear at all.
    const char* aa[] = {
        " +r_FSAA = 0 +r_FSAA_samples = 0 +r_FSAA_quality = 0",
        " +r_FSAA = 1 +r_FSAA_samples = 2 +r_FSAA_quality = 0",
        " +r_FSAA = 1 +r_FSAA_samples = 4 +r_FSAA_quality = 0",
        " +r_FSAA = 1 +r_FSAA_samples = 4 +r_FSAA_quality = 2",
        " +r_FSAA = 1 +r_FSAA_samples = 8 +r_FSAA_quality = 0",
        " +r_FSAA = 1 +r_FSAA_samples = 4 +r_FSAA_quality = 4",
        " +r_FSAA = 1 +r_FSAA_samples = 8 +r_FSAA_quality = 2",
        "!+r_FSAA",
    };
    for (int i = 0; i < 8; ++i) {
        cases.push_back({"AntiAliasing" + std::to_string(i),
                         BenchMode::Vga,
                         [i](TForm1& f, FakePlatform&) { f.AABox.SetItemIndex(i); },
                         "AALevel",
                         std::to_string(i),
                         {aa[i]}});
    }
    const char* af[] = {"1", "2", "4", "8", "16"};
    // The loop covers six items against five values. Item 5 takes the "!" branch, so af[5] is
    // never read, and that item must leave out the anisotropic setting.
    for (int i = 0; i < 6; ++i) {
        cases.push_back({"Filtering" + std::to_string(i),
                         BenchMode::Vga,
                         [i](TForm1& f, FakePlatform&) { f.AFBox.SetItemIndex(i); },
                         "AFLevel",
                         std::to_string(i),
                         {i < 5 ? std::string(" r_Texture_Anisotropic_Level = ") + af[i]
                                : std::string("!r_Texture_Anisotropic_Level")}});
    }
    // Renderer is stored one above the item: item 0 gives "1" and item 1 gives "2".
    cases.push_back({"DirectX9",
                     BenchMode::Vga,
                     [](TForm1& f, FakePlatform&) { f.RendererBox.SetItemIndex(0); },
                     "Renderer",
                     "1",
                     {" -DX9 "}});
    cases.push_back({"DirectX10",
                     BenchMode::Vga,
                     [](TForm1& f, FakePlatform&) { f.RendererBox.SetItemIndex(1); },
                     "Renderer",
                     "2",
                     {" -DX10 "}});
    cases.push_back({"DemoBuiltIn",
                     BenchMode::Vga,
                     [](TForm1& f, FakePlatform&) { f.demo.SetItemIndex(0); },
                     "Demo",
                     "1",
                     {" +map island +demo benchmark_gpu ", "+demo_time_of_day = 16"}});
    // The built-in demo must carry a time-of-day token, and the core demo must not carry one.
    cases.push_back({"DemoCore",
                     BenchMode::Vga,
                     [](TForm1& f, FakePlatform&) { f.demo.SetItemIndex(1); },
                     "Demo",
                     "2",
                     {" +map core +demo coredemo ", "!+demo_time_of_day"}});
    cases.push_back({"DemoCustom",
                     BenchMode::Vga,
                     [](TForm1& f, FakePlatform& fake) {
                         // The file answer is queued before the edit button is pressed, so the
                         // faked open-file dialog returns that path. The expected "+demo night"
                         // follows from that file's name.
                         f.demo.SetItemIndex(2);
                         fake.dialogs.fileAnswers.push_back("C:\\Demos\\night.tmd");
                         f.DemoEditButton.Press();
                         // The test expects level item 5 to give "+map Island". Nothing stores
                         // this choice, so again repeats it after the restart.
                         f.mapnamebox.SetItemIndex(5);
                     },
                     "Demo",
                     "3",
                     {" +map Island +demo night "},
                     "",
                     // The level is not kept between starts.
                     [](TForm1& f) { f.mapnamebox.SetItemIndex(5); }});
    cases.push_back({"CpuDemoIce",
                     BenchMode::Cpu,
                     [](TForm1& f, FakePlatform&) { f.demoCPU.SetItemIndex(0); },
                     "DemoCPU",
                     "1",
                     {" +map ice +demo benchmark_cpuice "}});
    cases.push_back({"CpuDemoIsland",
                     BenchMode::Cpu,
                     [](TForm1& f, FakePlatform&) { f.demoCPU.SetItemIndex(1); },
                     "DemoCPU",
                     "2",
                     {" +map island +demo benchmark_cpuisland "}});
    // The VGA and CPU run counts must produce the same command-line token.
    for (int n = 1; n <= 5; ++n) {
        const std::string runs = " +demo_num_runs " + std::to_string(n) + " ";
        cases.push_back({"VgaRuns" + std::to_string(n),
                         BenchMode::Vga,
                         [n](TForm1& f, FakePlatform&) {
                             // A different value is set first, so that setting n is always a
                             // change, whatever the box held before.
                             f.RunNumberBox.SetValue(n == 1 ? 2 : 1);
                             f.RunNumberBox.SetValue(n);
                         },
                         "RunNumber",
                         std::to_string(n),
                         {runs}});
        cases.push_back({"CpuRuns" + std::to_string(n),
                         BenchMode::Cpu,
                         [n](TForm1& f, FakePlatform&) {
                             f.RunNumberBoxCPU.SetValue(n == 1 ? 2 : 1);
                             f.RunNumberBoxCPU.SetValue(n);
                         },
                         "RunNumberCPU",
                         std::to_string(n),
                         {runs}});
    }
    cases.push_back({"Screenshot",
                     BenchMode::Vga,
                     [](TForm1& f, FakePlatform&) {
                         f.ScreenBox.SetChecked(true);
                         f.FrameEdit.SetText("850", ',');
                         // Fires the key-up handler as typing would; the frame is expected as
                         // "+demo_screenshot_frame 850".
                         f.FrameEditKeyUp();
                     },
                     "ScreenShot",
                     "1",
                     {" +demo_screenshot_frame 850"}});
    cases.push_back({"NoScreenshot",
                     BenchMode::Vga,
                     [](TForm1& f, FakePlatform&) {
                         f.ScreenBox.SetChecked(true);
                         // Checking and then unchecking makes the unchecked state a real change
                         // that must be stored as "0".
                         f.ScreenBox.SetChecked(false);
                     },
                     "ScreenShot",
                     "0",
                     {"!+demo_screenshot_frame"}});
    // With this box set, the command line must not contain Crysis.exe.
    cases.push_back({"RandomExe",
                     BenchMode::Vga,
                     [](TForm1& f, FakePlatform&) { f.RandomBox.SetChecked(true); },
                     "Re",
                     "1",
                     {"!Crysis.exe"}});
    return cases;
}

// Builds on FormFixture's fake, form, Setting, Stored and Start; the run controller is kept
// alongside the form.
class RunOptionTest : public FormFixture, public ::testing::WithParamInterface<OptionCase> {
protected:
    RunOptionTest() {
        auto& fs = fake.files;
        // Gives the 2048 row a matching display mode.
        fake.displayModes.modes.push_back({2048, 1536});
        fs.AddFile(kBin + "Crysis.exe", "game");
        fs.AddFile(kDocs + "game.cfg", "user game.cfg");
        fs.AddFile(std::string(kProgramFolder) + "CVarGroups\\sys_spec_ours.cfg", "ours");
        for (const char* demo :
             {"benchmark_gpu", "coredemo", "benchmark_cpuice", "benchmark_cpuisland"}) {
            fs.AddFile(std::string(kProgramFolder) + demo + ".tmd", demo);
        }
        fs.AddFile("C:\\Demos\\night.tmd", "custom demo");
        fs.AddFolder(std::string(kInstallDir) + "Game\\Config");
        // A run that goes: one resolution, a demo, a quality.
        Setting("1024", "1");
        Setting("Demo", "1");
        Setting("DemoCPU", "1");
        Setting("Quality", "3");
        // Together with the lines above, these are the defaults each case starts from; Row relies
        // on "1024" being checked.
        Setting("Renderer", "1");
    }

    void StartIn(BenchMode mode) {
        // The controller is built on *form, so it is destroyed before the form and rebuilt after
        // Start creates a new form from what the fake has stored.
        run.reset();
        form.reset();
        Start();
        run = std::make_unique<RunController>(*form, surfaces);
        // The mode button runs before the case acts, so the case sets its option in the mode it
        // belongs to.
        if (mode == BenchMode::Cpu) {
            form->CPUButtonClick();
        } else {
            form->VGAButtonClick();
        }
    }

    BlankSurfaceFactory surfaces;
    std::unique_ptr<RunController> run;
};

TEST_P(RunOptionTest, IsStoredRestoredAndReachesTheGame) {
    const OptionCase& c = GetParam();
    StartIn(c.mode);
    c.set(*form, fake);
    EXPECT_EQ(Stored(c.storedName), c.storedValue);
    // The full request is captured to compare it with what the next start shows.
    const RunRequest chosen = form->BuildRunRequest();

    StartIn(c.mode);
    // Only options that nothing stores are chosen again; everything else must come back by itself.
    if (c.again) {
        c.again(*form);
    }
    EXPECT_EQ(form->BuildRunRequest(), chosen) << "the next start shows another choice";

    form->BenchButton.Press();
    // Exactly one game process must start; on failure the window's message explains why.
    ASSERT_EQ(fake.processes.started.size(), 1u) << form->MessageLabel.Caption();
    const std::string& line = fake.processes.started[0].commandLine;
    for (const auto& expected : c.commandLine) {
        // "!" texts use a plain substring search, so any occurrence at all fails, even inside a
        // longer token.
        if (expected[0] == '!') {
            EXPECT_EQ(line.find(expected.substr(1)), std::string::npos) << line;
        } else {
            EXPECT_TRUE(HasTokens(line, expected)) << expected << " in " << line;
        }
    }
    if (!c.gameConfigLine.empty()) {
        // Appending "\r\n" demands that the whole line, with its line ending, is present in
        // game.cfg.
        EXPECT_NE(fake.files.ReadFile(kDocs + "game.cfg")->find(c.gameConfigLine + "\r\n"),
                  std::string::npos);
    }
}

// Each case's name becomes the test's name suffix, for example
// EveryValue/RunOptionTest.IsStoredRestoredAndReachesTheGame/DirectX10.
INSTANTIATE_TEST_SUITE_P(EveryValue, RunOptionTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fw::testing
