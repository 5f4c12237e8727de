/*
 * Tests the main window's option handlers: the mode buttons, the page items, the demo and frame
 * range, the run count with its skip box, the switches and lists, the folder and file browse
 * dialogs, the updater outcome dialogs, and the resolution picker window TForm3. Each test seeds
 * stored settings with Setting(), builds a window with Start(), drives handlers directly or
 * through fake controls, and then checks control state and the fake registry through Stored() and
 * fake.registry.writes. Dialog answers are queued in the fakes beforehand and used up in order.
 * The fakes record every dialog shown and every address opened.
 */
#include <gtest/gtest.h>

#include "app/form_picker.h"
#include "fakes/form_fixture.h"

namespace fw::testing {
namespace {

using OptionsTest = FormFixture;

TEST_F(OptionsTest, VgaButtonAppliesTheStoredDemo) {
    // Stored demos "1" to "3" map to list items 0 to 2. Demos 1 and 2 allow frames up to 2000 and
    // 2157. Demo 3 turns the frame field off, turns on the custom demo file and map, and clears
    // the screenshot box, storing "0" although "1" was seeded.
    struct Case {
        std::string demo;
        int item;
        std::string frameLabel;
        double maximum;
        bool frameEnabled;
        bool customControls;
    };
    const Case cases[] = {{"1", 0, "frame (1-2000)", 2000, true, false},
                          {"2", 1, "frame (1-2157)", 2157, true, false},
                          {"3", 2, "unknow frame", 2000, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.demo);
        // Settings are seeded before Start in each case, so the window starts with them.
        Setting("Demo", c.demo);
        Setting("ScreenShot", "1");
        TForm1& f = Start();
        f.VGAButtonClick();
        EXPECT_EQ(f.Run.Mode, BenchMode::Vga);
        EXPECT_EQ(f.Run.ModeTitle, "VGA benchmark");
        EXPECT_FALSE(f.Panel1.Visible());
        EXPECT_FALSE(f.TabSheet5.Enabled());
        EXPECT_EQ(f.demo.ItemIndex(), c.item);
        EXPECT_EQ(f.FrameLabel.Caption(), c.frameLabel);
        EXPECT_EQ(f.FrameEdit.Maximum(), c.maximum);
        EXPECT_EQ(f.FrameEdit.Enabled(), c.frameEnabled);
        EXPECT_EQ(f.DemoEdit.Enabled(), c.customControls);
        EXPECT_EQ(f.mapnamebox.Enabled(), c.customControls);
        EXPECT_EQ(f.ScreenBox.Checked(), !c.customControls);
        EXPECT_EQ(Stored("ScreenShot"), c.customControls ? "0" : "1");
    }
}

// In processor mode, stored DemoCPU "2" selects item 1 and caps frames at 1500. Boost, multi-GPU
// and TabSheet3 are turned off, and group item 2 then shows FiltersCpu.
TEST_F(OptionsTest, ProcessorButtonFixesTheCpuBenchmark) {
    Setting("DemoCPU", "2");
    TForm1& f = Start();
    f.CPUButtonClick();
    EXPECT_EQ(f.Run.Mode, BenchMode::Cpu);
    EXPECT_EQ(f.Run.ModeTitle, "CPU benchmark");
    EXPECT_EQ(f.demoCPU.ItemIndex(), 1);
    EXPECT_EQ(f.FrameLabel.Caption(), "frame (1-1500)");
    EXPECT_EQ(f.FrameEdit.Maximum(), 1500);
    EXPECT_FALSE(f.BoostBox.Enabled());
    EXPECT_FALSE(f.MultiGPUBox.Enabled());
    EXPECT_FALSE(f.TabSheet3.Enabled());
    f.RzGroup1Items2Click();
    EXPECT_EQ(f.ActivePage, Page::FiltersCpu);
}

TEST_F(OptionsTest, PageItemsShowTheirPagesAndAboutHidesThem) {
    TForm1& f = Start();
    EXPECT_FALSE(f.PageControl.Visible());
    const std::pair<void (TForm1::*)(), Page> items[] = {
        {&TForm1::RzGroup1Items0Click, Page::PathInfo},
        {&TForm1::RzGroup1Items1Click, Page::Resolution},
        {&TForm1::RzGroup1Items2Click, Page::FiltersGpu},
        {&TForm1::RzGroup1Items3Click, Page::Customization},
        {&TForm1::RzGroup1Items4Click, Page::Debug}};
    for (auto [item, page] : items) {
        // About is pressed before each item, so every item is checked starting from hidden pages.
        f.RzGroup3Items4Click();
        EXPECT_FALSE(f.PageControl.Visible());
        (f.*item)();
        EXPECT_TRUE(f.PageControl.Visible());
        EXPECT_EQ(f.ActivePage, page);
    }
}

TEST_F(OptionsTest, CompareAndShareItemsOpenTheirWindowsAndLeaveThePages) {
    struct Case {
        const char* name;
        void (TForm1::*click)();
        // A pointer to a FormSeams member picks which seam each case plugs in.
        std::function<void()> FormSeams::*window;
    };
    for (const Case& c :
         {Case{"compare", &TForm1::RzGroup1Items5Click, &FormSeams::ShowCompareResults},
          Case{"share", &TForm1::ShareResultsItemClick, &FormSeams::ShowShareResults}}) {
        SCOPED_TRACE(c.name);
        TForm1& f = Start();
        f.RzGroup1Items3Click();
        (f.*c.click)();  // nothing plugged in yet: nothing happens
        int opened = 0;
        f.seams.*c.window = [&] { ++opened; };
        (f.*c.click)();
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(f.PageControl.Visible());
        EXPECT_EQ(f.ActivePage, Page::Customization);
    }
}

// A demo choice stores its index plus one. Item 1 stores "2", sets a 2157 maximum and keeps the
// frame field on even with the screenshot box clear. Item 2 stores "3", forces the screenshot box
// off and stores "0" for it, and turns the frame field off while the minimum stays 1.
TEST_F(OptionsTest, DemoChoiceStoresAndSetsTheFrameRange) {
    TForm1& f = Start();
    f.ScreenBox.SetChecked(false);
    f.demo.SetItemIndex(1);
    EXPECT_EQ(Stored("Demo"), "2");
    EXPECT_TRUE(f.FrameEdit.Enabled());  // also with the screenshot box cleared
    EXPECT_EQ(f.FrameEdit.Maximum(), 2157);
    f.ScreenBox.SetChecked(true);
    f.demo.SetItemIndex(2);
    EXPECT_EQ(Stored("Demo"), "3");
    EXPECT_FALSE(f.ScreenBox.Checked());
    EXPECT_EQ(Stored("ScreenShot"), "0");
    EXPECT_FALSE(f.FrameEdit.Enabled());
    EXPECT_EQ(f.FrameLabel.Caption(), "unknow frame");
    EXPECT_EQ(f.FrameEdit.Minimum(), 1);
    // The custom demo's file and map come alive with it, and go with a built-in demo.
    const std::pair<const char*, const Control*> customControls[] = {
        {"demo file", &f.DemoEdit}, {"browse", &f.DemoEditButton}, {"map", &f.mapnamebox}};
    for (const auto& [name, control] : customControls) {
        EXPECT_TRUE(control->Enabled()) << name;
    }
    // Going back to built-in demo 0 stores "1", restores the 2000 maximum and turns the frame
    // field on again.
    f.demo.SetItemIndex(0);
    EXPECT_EQ(Stored("Demo"), "1");
    EXPECT_EQ(f.FrameEdit.Maximum(), 2000);
    EXPECT_TRUE(f.FrameEdit.Enabled());
    for (const auto& [name, control] : customControls) {
        EXPECT_FALSE(control->Enabled()) << name;
    }
}

// With no run count stored, the skip box is enabled. Any run count makes it read-only: 3 runs tick
// it and store "1", and 1 run clears it and stores "0".
TEST_F(OptionsTest, RunCountDrivesTheReadOnlySkipBox) {
    TForm1& f = Start();
    ASSERT_TRUE(f.SkipFirstBox.Enabled()) << "no run count stored yet";
    f.RunNumberBox.SetValue(3);
    EXPECT_EQ(Stored("RunNumber"), "3");
    EXPECT_TRUE(f.SkipFirstBox.Checked());
    EXPECT_FALSE(f.SkipFirstBox.Enabled());
    EXPECT_EQ(Stored("SkipFirstRun"), "1");
    f.SkipFirstBox.UserToggle();  // clicking does not change it
    EXPECT_TRUE(f.SkipFirstBox.Checked());
    f.RunNumberBox.SetValue(1);
    EXPECT_EQ(Stored("RunNumber"), "1");
    EXPECT_FALSE(f.SkipFirstBox.Checked());
    EXPECT_FALSE(f.SkipFirstBox.Enabled());
    EXPECT_EQ(Stored("SkipFirstRun"), "0");
    // The processor run count is stored under its own key and leaves the skip box clear.
    f.RunNumberBoxCPU.SetValue(5);
    EXPECT_EQ(Stored("RunNumberCPU"), "5");
    EXPECT_FALSE(f.SkipFirstBox.Checked());
}

TEST_F(OptionsTest, QualityIsStoredOnlyWhenThePointerLeaves) {
    TForm1& f = Start();
    // Setting the index directly stands for choosing with the arrow keys. Index 2 is stored as
    // "3", but only after the handler for the pointer leaving runs.
    f.QualityBox.SetItemIndex(2);  // arrow keys
    EXPECT_FALSE(Stored("Quality").has_value());
    EXPECT_EQ(f.QualityLevel, 0);
    f.QualityBoxMouseLeave();
    EXPECT_EQ(Stored("Quality"), "3");
    EXPECT_EQ(f.QualityLevel, 3);
}

TEST_F(OptionsTest, LeavingTheResolutionGroupStoresAllEightRows) {
    // Only two display modes exist, and "2048" is seeded as ticked. With row 1 ticked after start,
    // the leave writes "2048=0" and "1024=1".
    fake.displayModes.modes = {{800, 600}, {1024, 768}};
    Setting("2048", "1");
    TForm1& f = Start();
    f.res.SetItemChecked(1, true);
    fake.registry.writes.clear();
    f.resMouseLeave();
    EXPECT_EQ(fake.registry.writes,
              (std::vector<std::string>{"800=0", "1024=1", "1280=0", "1600=0", "2048=0", "hdw1=0",
                                        "hdw2=0", "hdw3=0"}));
}

TEST_F(OptionsTest, CustomBoxStoresOnlyWithBothSizes) {
    TForm1& f = Start();
    // Ticking the box with both sizes empty leaves it ticked but stores "0". Once width and height
    // are set, unticking and ticking again stores "1".
    f.cusresbox.SetChecked(true);
    EXPECT_TRUE(f.cusresbox.Checked());
    EXPECT_EQ(Stored("CusRes"), "0");
    f.CusWidth.SetText("1280");
    f.CusHeight.SetText("768");
    f.cusresbox.SetChecked(false);
    f.cusresbox.SetChecked(true);
    EXPECT_EQ(Stored("CusRes"), "1");
}

TEST_F(OptionsTest, SavesMarkedETouchNothingWithoutTheKey) {
    TForm1& f = Start();
    // With the key gone, these handlers write nothing and skip their effects: the config field
    // stays off though custom config is ticked, and 4 runs leave the skip box clear, where 3 runs
    // ticked it in the run count test.
    fake.registry.RemoveKey(kSettings);
    fake.registry.writes.clear();
    f.ScreenBox.SetChecked(true);
    EXPECT_FALSE(f.FrameEdit.Enabled());
    f.UseCustomConfigBox.SetChecked(true);
    EXPECT_FALSE(f.ConfigEdit.Enabled());
    f.RunNumberBox.SetValue(4);
    EXPECT_FALSE(f.SkipFirstBox.Checked());
    f.NoteEdit.SetText("n");
    f.AFBox.SetItemIndex(1);
    EXPECT_TRUE(fake.registry.writes.empty());
}

// The quality and the demo choice are saves marked (E) too: without the key
// neither the level nor the frame range follows the list.
TEST_F(OptionsTest, QualityAndDemoWithoutTheKeyLeaveTheWindowAsItWas) {
    TForm1& f = Start();
    fake.registry.RemoveKey(kSettings);
    f.QualityBox.SetItemIndex(2);
    f.QualityBoxMouseLeave();
    EXPECT_EQ(f.QualityLevel, 0);
    // The caption is captured first, so both demo choices, including custom demo 2, can be shown
    // to leave it unchanged.
    const std::string label = f.FrameLabel.Caption();
    f.demo.SetItemIndex(2);
    EXPECT_EQ(f.FrameLabel.Caption(), label);
    EXPECT_FALSE(f.DemoEdit.Enabled());
    f.demo.SetItemIndex(1);
    EXPECT_EQ(f.FrameLabel.Caption(), label);
}

// The renderer list goes through the renderer rule: an item it does not
// honour (DirectX 10 once the system reports another major version) changes
// neither the stored value nor the run's renderer.
TEST_F(OptionsTest, RendererListChoosesThroughTheRule) {
    struct Case {
        const char* name;
        // storedBefore is seeded before start, and majorAtChoice replaces the OS major version
        // only after start, so the rule is judged at the moment of choice. written says whether
        // any registry write happens at all.
        const char* storedBefore;
        int majorAtChoice;
        int item;
        const char* stored;
        const char* title;
        const char* switchText;
        bool written;
    };
    const Case cases[] = {
        {"DirectX 10 on Vista", "1", 6, 1, "2", "DirectX 10", "-DX10", true},
        {"back to DirectX 9", "2", 6, 0, "1", "DirectX 9", "-DX9", true},
        {"DirectX 9 on XP", "2", 5, 0, "1", "DirectX 9", "-DX9", true},
        {"DirectX 10 where it cannot run", "1", 5, 1, "1", "DirectX 9", "-DX9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.os.major = 6;
        Setting("Renderer", c.storedBefore);
        TForm1& f = Start();
        fake.os.major = c.majorAtChoice;
        fake.registry.writes.clear();
        f.RendererBox.SetItemIndex(c.item);
        EXPECT_EQ(Stored("Renderer"), c.stored);
        EXPECT_EQ(f.Run.RendererTitle, c.title);
        EXPECT_EQ(f.Run.RendererSwitch, c.switchText);
        // In the last case, item 1 under major 5 writes nothing, keeps "1", and leaves the run on
        // DirectX 9.
        EXPECT_EQ(!fake.registry.writes.empty(), c.written);
    }
}

TEST_F(OptionsTest, SwitchesAndListsStoreTheirValues) {
    Setting("Renderer", "1");
    TForm1& f = Start();
    f.MultiGPUBox.SetChecked(true);
    f.BoostBox.SetChecked(true);
    f.RandomBox.SetChecked(true);
    f.AutoUpdateBox.SetChecked(true);
    f.UseCustomConfigBox.SetChecked(true);
    f.AFBox.SetItemIndex(5);
    f.AABox.SetItemIndex(4);
    f.RendererBox.SetItemIndex(1);
    // The AF and AA lists store their index unchanged (5 gives "5"), while renderer index 1 is
    // stored as "2". Ticked boxes store "1".
    const std::pair<const char*, const char*> expected[] = {
        {"MultiGPU", "1"},  {"Boost", "1"},   {"Re", "1"},      {"AutoUpdate", "1"},
        {"UseCustom", "1"}, {"AFLevel", "5"}, {"AALevel", "4"}, {"Renderer", "2"}};
    for (auto [name, value] : expected) {
        EXPECT_EQ(Stored(name), value) << name;
    }
    EXPECT_TRUE(f.ConfigEdit.Enabled());
    EXPECT_EQ(f.Run.RendererSwitch, "-DX10");
    f.MultiGPUBox.SetChecked(false);
    EXPECT_EQ(Stored("MultiGPU"), "0");
}

TEST_F(OptionsTest, NoteRefusesTheFiftyFirstCharacter) {
    TForm1& f = Start();
    // A 50-character note is taken and the 51st character is refused, so the stored note stays at
    // 50.
    EXPECT_TRUE(f.NoteEdit.UserEdit(std::string(50, 'a')));
    EXPECT_FALSE(f.NoteEdit.UserEdit(std::string(50, 'a') + "b"));
    EXPECT_EQ(Stored("Note"), std::string(50, 'a'));
}

TEST_F(OptionsTest, FrameFieldTakesDigitsOnlyAndShowsGrouping) {
    TForm1& f = Start();
    f.FrameEdit.SetMaximum(2000);
    f.FrameEdit.SetText("abc", ',');
    // Text without digits gives a value of 1.
    EXPECT_EQ(f.FrameEdit.Value(), 1);
    f.FrameEdit.SetText("1500", ',');
    // A key release stores the raw text, while Commit shows it grouped with the given separator,
    // so 1500 becomes "1,500". A value of 9999 is clamped to the 2000 maximum.
    f.FrameEditKeyUp();
    EXPECT_EQ(Stored("Frame"), "1500");
    f.FrameEdit.Commit(',');
    EXPECT_EQ(f.FrameEdit.Text(), "1,500");
    f.FrameEdit.SetText("9999", ',');
    f.FrameEdit.Commit(',');
    EXPECT_EQ(f.FrameEdit.Value(), 2000);
}

TEST_F(OptionsTest, ResultsFolderBrowse) {
    TForm1& f = Start();
    // There are three queued answers: "C:\\" is stored unchanged, "D:\\Bench" gains a backslash,
    // and the last one cancels and leaves the field as it was.
    fake.dialogs.folderAnswers = {std::string("C:\\"), std::string("D:\\Bench"), std::nullopt};
    f.RzToolButton5Click();
    EXPECT_EQ(fake.dialogs.folderDialogs.back(), "Results folder");
    EXPECT_EQ(Stored("ResultPath"), "C:\\");
    f.RzToolButton5Click();
    EXPECT_EQ(Stored("ResultPath"), "D:\\Bench\\");
    f.RzToolButton5Click();
    EXPECT_EQ(f.ResEdit.Text(), "D:\\Bench\\");
}

// A chosen folder is stored ending in one backslash, whatever its depth; a
// drive root has one already. The game's folder comes from the chosen
// executable, with the drive letter as the user chose it.
TEST_F(OptionsTest, ChosenFoldersEndInOneBackslash) {
    struct Case {
        std::string chosen;
        std::string stored;
    };
    // Every results folder ends in exactly one backslash; a drive root and a network path are
    // handled alike.
    const std::vector<Case> results = {
        {"C:\\", "C:\\"},
        {"D:\\a", "D:\\a\\"},
        {"D:\\ab", "D:\\ab\\"},
        {"E:\\Bench\\Runs", "E:\\Bench\\Runs\\"},
        {"\\\\pc\\r", "\\\\pc\\r\\"},
    };
    for (const Case& c : results) {
        TForm1& f = Start();
        fake.dialogs.folderAnswers = {c.chosen};
        f.RzToolButton5Click();
        EXPECT_EQ(Stored("ResultPath"), c.stored) << c.chosen;
        EXPECT_EQ(f.ResEdit.Text(), c.stored) << c.chosen;
    }
    // The folder is the part before the last separator plus one backslash, and forward slashes are
    // kept. "G:/Crysis/Bin32/Crysis.exe" gives "G:/Crysis/Bin32\\".
    const std::vector<Case> executables = {
        {"D:\\Games\\Crysis\\Bin32\\Crysis.exe", "D:\\Games\\Crysis\\Bin32\\"},
        {"C:\\Crysis.exe", "C:\\"},
        {"e:\\Crysis\\Bin64\\Crysis.exe", "e:\\Crysis\\Bin64\\"},
        {"\\\\pc\\games\\Crysis.exe", "\\\\pc\\games\\"},
        {"Games\\Crysis.exe", "Games\\"},
        {"G:/Crysis/Bin32/Crysis.exe", "G:/Crysis/Bin32\\"},
    };
    for (const Case& c : executables) {
        TForm1& f = Start();
        fake.dialogs.fileAnswers = {c.chosen};
        f.RzToolButton2Click();
        EXPECT_EQ(f.CrysisPathEdit.Text(), c.stored) << c.chosen;
        EXPECT_EQ(Stored("Path"), c.stored) << c.chosen;
        EXPECT_EQ(f.Install.Path, c.stored) << c.chosen;
    }
    // A bare file name has no folder: nothing is stored.
    TForm1& f = Start();
    // The stored path is captured before browsing so the test can show that the bare name leaves
    // it unchanged.
    const auto before = Stored("Path");
    fake.dialogs.fileAnswers = {std::string("Crysis.exe")};
    f.RzToolButton2Click();
    EXPECT_EQ(f.CrysisPathEdit.Text(), "");
    EXPECT_EQ(Stored("Path"), before);
}

TEST_F(OptionsTest, OpenResultsFolder) {
    TForm1& f = Start();
    f.OpenResFolderClick();
    // An existing folder is passed to the shell as the field's text.
    EXPECT_EQ(fake.shell.opened, std::vector<std::string>{f.ResEdit.Text()});
    f.ResEdit.SetText("D:\\Removed\\");
    // A missing folder shows one warning dialog instead of opening anything.
    f.OpenResFolderClick();
    ASSERT_EQ(fake.dialogs.taskDialogs.size(), 1u);
    EXPECT_EQ(fake.dialogs.taskDialogs[0].instruction, "The results directory not exist!");
    EXPECT_EQ(fake.dialogs.taskDialogs[0].title, "Benchmark Warning");
}

TEST_F(OptionsTest, FileChoicesUseTheirFiltersAndTitles) {
    TForm1& f = Start();
    // The answers are used in order by the config, demo, game and config buttons. The fourth
    // answer cancels.
    fake.dialogs.fileAnswers = {std::string("C:\\cfg\\my.cfg"), std::string("C:\\d\\night.tmd"),
                                std::string("D:\\Games\\Crysis\\Bin32\\Crysis.exe"), std::nullopt};
    f.RzToolButton1Click();
    f.DemoEditButtonClick();
    f.RzToolButton2Click();
    f.RzToolButton1Click();
    ASSERT_EQ(fake.dialogs.fileDialogs.size(), 4u);
    EXPECT_EQ(fake.dialogs.fileDialogs[0].filter, "Crysis config file (*.cfg)|*.cfg");
    EXPECT_EQ(fake.dialogs.fileDialogs[0].title, "Open a config file");
    EXPECT_EQ(fake.dialogs.fileDialogs[1].filter, "Crysis demo file (*.tmd)|*.tmd");
    EXPECT_EQ(fake.dialogs.fileDialogs[1].title, "Open a demo file");
    EXPECT_EQ(fake.dialogs.fileDialogs[2].filter, "Crysis executable (Crysis.exe)|Crysis.exe");
    EXPECT_EQ(fake.dialogs.fileDialogs[2].title, "Open the Crysis executable");
    EXPECT_EQ(Stored("ConfigFile"), "C:\\cfg\\my.cfg");
    EXPECT_EQ(Stored("Demoname"), "C:\\d\\night.tmd");
    EXPECT_EQ(Stored("Path"), "D:\\Games\\Crysis\\Bin32\\");
    EXPECT_EQ(f.CrysisPathEdit.Text(), "D:\\Games\\Crysis\\Bin32\\");
    // The chosen copy is the one used now; with no 64-bit folder and no
    // library there it is refused.
    EXPECT_EQ(f.Install.InstallDir, "D:\\Games\\Crysis\\");
    // The chosen executable sits in Bin32 and there is no Bin64 folder, so BinPath stays empty and
    // benchmarking is refused.
    EXPECT_EQ(f.Install.BinPath, "");
    EXPECT_FALSE(f.BenchButton.Enabled());
    EXPECT_EQ(f.ConfigEdit.Text(), "C:\\cfg\\my.cfg");  // cancelling changed nothing
}

TEST_F(OptionsTest, UpdateOutcomeDecidesAutomaticChecks) {
    TForm1& f = Start();
    f.UpdaterNoUpdateAvailable();
    ASSERT_EQ(fake.dialogs.taskDialogs.size(), 1u);
    const auto& d = fake.dialogs.taskDialogs[0];
    EXPECT_EQ(d.title, "Quernmark Updater");
    EXPECT_EQ(d.instruction, "No update available.");
    EXPECT_EQ(d.content,
              "If you do not want to use the update function, please check the box below.");
    EXPECT_EQ(d.verificationText, "Disable automatic update (not recommended)");
    // An unticked verification box keeps automatic updates on.
    EXPECT_EQ(Stored("AutoUpdate"), "1");
    EXPECT_TRUE(f.AutoUpdateBox.Checked());
    // Ticking the verification box at the next outcome stores "0" and clears AutoUpdateBox.
    fake.dialogs.verificationAnswer = true;
    f.UpdaterHostUnreachable();
    EXPECT_EQ(fake.dialogs.taskDialogs.back().instruction, "No internet connection.");
    EXPECT_EQ(Stored("AutoUpdate"), "0");
    EXPECT_FALSE(f.AutoUpdateBox.Checked());
    fake.registry.RemoveKey(kSettings);
    f.UpdaterAborted();
    // Without the key, an aborted update shows no dialog, so the count stays at 2.
    EXPECT_EQ(fake.dialogs.taskDialogs.size(), 2u);
}

TEST_F(OptionsTest, StartedInstallerEndsTheProgramAsTheExitButtonDoes) {
    TForm1& f = Start();
    // The restore seam records into host.events, so the order of restoring and ending can be
    // checked.
    f.seams.RestoreGameFiles = [&] { host.events.push_back("restore"); };
    f.NoteEdit.SetText("stock clocks");
    fake.registry.writes.clear();
    host.events.clear();
    f.UpdaterInstallerStarted();
    // The game's files are back and the note kept before the program ends; the
    // installer needs no answer of the outcome dialog, so none is shown.
    EXPECT_EQ(host.events, (std::vector<std::string>{"restore", "end"}));
    EXPECT_EQ(fake.registry.writes, std::vector<std::string>{"Note=stock clocks"});
    EXPECT_TRUE(fake.dialogs.taskDialogs.empty());
}

TEST_F(OptionsTest, RandomExeExplanationAndMissingHelp) {
    TForm1& f = Start();
    f.RzToolButton3Click();
    f.RzShapeButton4Click();
    ASSERT_EQ(fake.dialogs.taskDialogs.size(), 2u);
    const auto& random = fake.dialogs.taskDialogs[0];
    EXPECT_EQ(random.title, "Benchmark Information");
    EXPECT_EQ(random.instruction, "Random .exe, what is it?");
    const std::string first = "This is a possibility against the optimizations.";
    const auto gap = random.content.find(first) + first.size();
    // The first sentence is followed by exactly 62 spaces before the next text starts with "I".
    EXPECT_EQ(random.content.substr(gap, 63), std::string(62, ' ') + "I");
    // Without Help.pdf, the help button shows a dialog. Once the file exists, the shell opens it.
    EXPECT_EQ(fake.dialogs.taskDialogs[1].instruction,
              "Corrupt Help file, please reinstall Brimvale Framewright!");
    fake.files.AddFile(std::string(kProgramFolder) + "Help.pdf");
    f.RzShapeButton4Click();
    EXPECT_EQ(fake.shell.opened.back(), std::string(kProgramFolder) + "Help.pdf");
}

class PickerTest : public FormFixture {
protected:
    PickerTest() {
        // The four display modes include a duplicate 1024 x 768. They are set in the constructor,
        // before any Start.
        fake.displayModes.modes = {{1024, 768}, {1024, 768}, {1280, 1024}, {1600, 1200}};
    }
};

TEST_F(PickerTest, ListsEachSizeOnceAndAddsTheFirstTickedLine) {
    TForm1& f = Start();
    TForm3 picker(f, fake.displayModes);
    bool closed = false;
    picker.Close = [&] { closed = true; };
    picker.FormActivate();
    // The duplicate is listed once, which gives 3 lines.
    ASSERT_EQ(picker.RzCheckList1.size(), 3u);
    EXPECT_EQ(picker.RzCheckList1[0].text, "1024 x 768");
    picker.SetLineChecked(2, true);
    picker.SetLineChecked(1, true);
    picker.RzButton1Click();
    EXPECT_TRUE(closed);
    EXPECT_EQ(f.CusWidth.Text(), "1280");
    EXPECT_EQ(f.CusHeight.Text(), "1024");
    EXPECT_EQ(Stored("CusW"), "1280");
    EXPECT_EQ(Stored("CusH"), "1024");
    EXPECT_FALSE(Stored("CusRes").has_value());
    // Each activation starts unticked.
    picker.FormDeactivate();
    picker.FormActivate();
    EXPECT_FALSE(picker.RzCheckList1[1].checked);
}

// Whichever line is ticked is the one added, the first and last included; a
// line number past either end ticks nothing.
TEST_F(PickerTest, AddsTheTickedLineWhicheverItIs) {
    TForm1& f = Start();
    TForm3 picker(f, fake.displayModes);
    picker.Close = [] {};
    struct Case {
        int line;
        const char* width;  // "" when nothing is added
        const char* height;
    };
    // Every case shares one window and one picker, so the order matters. Lines -1 and 3 tick
    // nothing, which leaves the 1280 x 1024 from the case before them.
    for (const Case& c : {Case{0, "1024", "768"}, Case{2, "1600", "1200"}, Case{1, "1280", "1024"},
                          Case{-1, "1280", "1024"}, Case{3, "1280", "1024"}}) {
        SCOPED_TRACE(c.line);
        picker.FormActivate();
        picker.SetLineChecked(c.line, true);
        picker.RzButton1Click();
        picker.FormDeactivate();
        EXPECT_EQ(f.CusWidth.Text(), c.width);
        EXPECT_EQ(f.CusHeight.Text(), c.height);
    }
}

TEST_F(PickerTest, AddWithNothingTickedOnlyCloses) {
    TForm1& f = Start();
    TForm3 picker(f, fake.displayModes);
    int closes = 0;
    picker.Close = [&] { ++closes; };
    picker.FormActivate();
    // Add with nothing ticked and the tool button each close the picker once, and neither stores a
    // size.
    picker.RzButton1Click();
    picker.RzToolButton1Click();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(f.CusWidth.Text(), "");
    EXPECT_FALSE(Stored("CusW").has_value());
}

}  // namespace
}  // namespace fw::testing
