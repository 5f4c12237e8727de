/*
 * Checks how the main benchmark window, TForm1, starts up. A FormFixture supplies a fake registry,
 * file system, clock, dialogs, display modes and operating-system queries, plus a host that
 * records events. The tests cover the splash timing, the warnings for missing registry keys, and
 * how the game folder is found from the game's key and the Windows bitness. They also cover how
 * the game library's version sets a label and the run button, and how each stored setting appears
 * after start-up, including values rewritten when they no longer fit. The close and exit handlers
 * and a few other window handlers are checked last.
 */
#include <gtest/gtest.h>

#include "fakes/form_fixture.h"
#include "game/discovery.h"

namespace fw::testing {
namespace {

using StartupTest = FormFixture;

TEST_F(StartupTest, MissingSettingsKeyWarnsAndReadsNothing) {
    // Without the settings key there is one warning dialog, and the button is disabled with the
    // same sentence as its hint. The registry is never written, not even when a box is toggled
    // later.
    fake.registry.RemoveKey(kSettings);
    TForm1& f = Start();

    ASSERT_EQ(fake.dialogs.taskDialogs.size(), 1u);
    const auto& dialog = fake.dialogs.taskDialogs[0];
    EXPECT_EQ(dialog.title, "Benchmark Warning");
    EXPECT_EQ(dialog.icon, DialogIcon::Warning);
    EXPECT_EQ(dialog.instruction, "Please reinstall the Brimvale Framewright!");
    EXPECT_EQ(dialog.content, "The Brimvale Framewright is not installed.");
    EXPECT_FALSE(f.BenchButton.Enabled());
    EXPECT_EQ(f.BenchButton.Hint(), "Please reinstall the Brimvale Framewright!");
    EXPECT_EQ(f.Label11.Caption(), "");
    EXPECT_EQ(f.CrysisPathEdit.Text(), "");
    EXPECT_TRUE(fake.registry.writes.empty());
    // The splash comes first and lasts 5000 ms.
    EXPECT_EQ(host.events.front(), "splash shown");
    EXPECT_EQ(fake.clock.sleeps.front(), 5000);
    // Nothing can be stored afterwards.
    f.RandomBox.SetChecked(true);
    EXPECT_TRUE(fake.registry.writes.empty());
}

TEST_F(StartupTest, SplashLastsItsFullTimeWhateverTheWindowSpendsBuilding) {
    struct Case {
        std::uint32_t shownAt;
        std::uint32_t buildMs;
        int wait;
    };
    // The wait after building is 5000 minus the time spent building, never below zero. 320 ms of
    // building leaves 4680, and 5000 or 7000 leaves 0.
    const Case cases[] = {
        {12345, 0, 5000},         {12345, 320, 4680},
        {0xFFFFFF00u, 320, 4680},  // the tick counter wraps meanwhile
        {12345, 5000, 0},         {12345, 7000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildMs);
        FakeHost caseHost;
        FakePlatform caseFake;
        // Starting at 0xFFFFFF00 and adding 320 takes the 32-bit counter past zero, yet the
        // expected wait is still 4680, so the elapsed time must still read as 320.
        caseFake.clock.ticks = c.shownAt;
        // onPrepare runs while the window is built, so advancing the clock there is the time
        // between showing the splash and closing it.
        caseHost.onPrepare = [&] { caseFake.clock.ticks += c.buildMs; };
        Platform casePlatform = caseFake.Bundle();
        // Each case has its own host, fake and form, so clocks and events cannot leak from one
        // case into the next.
        TForm1 f(casePlatform, caseHost, false);
        f.FormCreate();
        ASSERT_GE(caseHost.events.size(), 3u);
        // The splash must appear before the window is built and close after it.
        EXPECT_EQ(std::vector<std::string>(caseHost.events.begin(), caseHost.events.begin() + 3),
                  (std::vector<std::string>{"splash shown", "window built", "splash closed"}));
        ASSERT_FALSE(caseFake.clock.sleeps.empty());
        EXPECT_EQ(caseFake.clock.sleeps.front(), c.wait);
    }
}

TEST_F(StartupTest, MissingGameKeyWarnsButKeepsTheSettingsOpen) {
    // Without the game's key the warning names the game, the label reads "Unknow" and running
    // stays off. The settings key still works, so toggling the random box stores "Re" as "1".
    fake.registry.RemoveKey(kGame);
    TForm1& f = Start();

    ASSERT_EQ(fake.dialogs.taskDialogs.size(), 1u);
    EXPECT_EQ(fake.dialogs.taskDialogs[0].instruction, "Please install Crysis!");
    EXPECT_EQ(fake.dialogs.taskDialogs[0].content, "The full version of Crysis is not installed.");
    EXPECT_EQ(f.MessageLabel.Caption(), "Please install Crysis!");
    EXPECT_EQ(f.BenchButton.Hint(), "Please install Crysis!");
    EXPECT_FALSE(f.BenchButton.Enabled());
    EXPECT_EQ(f.Label11.Caption(), "Unknow");
    EXPECT_TRUE(fake.registry.writes.empty());
    f.RandomBox.SetChecked(true);
    EXPECT_EQ(Stored("Re"), "1");
}

TEST_F(StartupTest, CreatesTheResultsFolderAndShowsTheProgramVersion) {
    std::vector<std::string> updaterVersions;
    // The seam is replaced on the new form before start-up runs, so the version handed to the
    // update check can be captured.
    beforeCreate = [&](TForm1& created) {
        created.seams.SetUpdaterVersion = [&](const std::string& version) {
            updaterVersions.push_back(version);
        };
    };
    TForm1& f = Start();
    // Start-up creates the Benchmark folder inside the program's folder.
    EXPECT_TRUE(fake.files.FolderExists(std::string(kProgramFolder) + "Benchmark\\"));
    EXPECT_EQ(f.Label17.Caption(), "1.0.0.0");
    // The update check compares the newest version with this one.
    EXPECT_EQ(updaterVersions, std::vector<std::string>{"1.0.0.0"});
    EXPECT_EQ(f.Install.ProgramFolder, kProgramFolder);
}

TEST_F(StartupTest, ProgramWithoutVersionInformation) {
    // Without version information for the program itself, the label falls back to "Value Not
    // Available".
    fake.os.versions.erase(fake.os.programPath);
    EXPECT_EQ(Start().Label17.Caption(), "Value Not Available");
}

// A path counts only if it ends in Bin32 or Bin64 followed by a backslash, in any letter case. A
// missing backslash, other digits, a cut name or an empty path gives an empty result.
TEST(GameBitness, TheExecutableFolderSaysWhichGameRuns) {
    const struct {
        const char* folder;
        const char* bitness;
    } cases[] = {
        {"C:\\Games\\Crysis\\Bin32\\", "32"},
        {"C:\\Games\\Crysis\\Bin64\\", "64"},
        {"D:\\CRYSIS\\BIN64\\", "64"},
        {"d:\\crysis\\bin32\\", "32"},
        {"C:\\Games\\Crysis\\Bin64", ""},
        {"C:\\Games\\Crysis\\Bin\\", ""},
        {"C:\\Games\\Crysis\\Bin16\\", ""},
        {"Bin64\\", "64"},
        {"in64\\", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameBitness(c.folder), c.bitness) << c.folder;
    }
}

// At most three comma-and-blank separators become dots, so the fourth in "1, 2, 3, 4, 5" stays as
// it was. The two blanks of "Value Not Available" are removed, and a version that already has dots
// passes unchanged.
TEST(NormaliseVersion, ThreePassesOfCommaAndBlank) {
    const std::pair<const char*, const char*> cases[] = {
        {"1, 1, 1, 6156", "1.1.1.6156"},
        {"1, 1, 1, 6115", "1.1.1.6115"},
        {"1, 2, 3, 4, 5", "1.2.3.4, 5"},
        {"Value Not Available", "ValueNotAvailable"},
        {"", ""},
        {"1.1.1.6156", "1.1.1.6156"},
    };
    for (auto [text, expected] : cases) {
        EXPECT_EQ(NormaliseVersion(text), expected) << text;
    }
}

struct VersionCase {
    // No value means the fake OS reports no version information for the library at all.
    std::optional<std::string> fileVersion;  // none: no version information
    std::string label;
    bool runEnabled;
    std::string message;
};

class GameVersionTest : public FormFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(GameVersionTest, LabelButtonAndMessage) {
    const auto& c = GetParam();
    // The version is put on the Bin64 library, the one this start-up reads.
    const std::string dll = std::string(kInstallDir) + "Bin64\\CrySystem.dll";
    if (c.fileVersion) {
        fake.os.versions[dll] = *c.fileVersion;
    } else {
        fake.os.versions.erase(dll);
    }
    TForm1& f = Start();
    EXPECT_EQ(f.Label11.Caption(), c.label);
    EXPECT_EQ(f.BenchButton.Enabled(), c.runEnabled);
    EXPECT_EQ(f.MessageLabel.Caption(), c.message);
    // VersionReaderText keeps the raw text that was read, or "Value Not Available" when there is
    // none.
    EXPECT_EQ(f.VersionReaderText, c.fileVersion.value_or("Value Not Available"));
}

// The same refusal appears when no game folder is found at all.
const char* const kRefusal = "Please install the official v1.2 or 1.2.1 patch! NOT READY TO BENCH!";

// Only "1, 1, 1, 6156" and "1, 1, 1, 6115" are accepted, labelled 1.2.1 and 1.2. Other texts, no
// version information and a five-part text are refused with an empty label. An empty version text
// reads "Unknow" and still allows a run.
INSTANTIATE_TEST_SUITE_P(Versions, GameVersionTest,
                         ::testing::Values(VersionCase{"1, 1, 1, 6156", "1.2.1", true, ""},
                                           VersionCase{"1, 1, 1, 6115", "1.2", true, ""},
                                           VersionCase{"1, 1, 1, 5879", "", false, kRefusal},
                                           VersionCase{"1, 1, 1, 5767", "", false, kRefusal},
                                           VersionCase{std::nullopt, "", false, kRefusal},
                                           VersionCase{"", "Unknow", true, ""},
                                           VersionCase{"1, 2, 3, 4, 5", "", false, kRefusal}));

struct DiscoveryCase {
    const char* name;
    bool wow64;
    bool bin32, bin64;
    std::string binPath;
    std::string bitness;  // which game a run starts from that folder
};

class DiscoveryTest : public FormFixture, public ::testing::WithParamInterface<DiscoveryCase> {};

TEST_P(DiscoveryTest, PicksTheExecutableFolderOfThisWindows) {
    const auto& c = GetParam();
    // wow64 true means 64-bit Windows, so Bin64 is chosen; false chooses Bin32. Replacing the file
    // system leaves only this case's folders.
    fake.os.wow64 = c.wow64;
    fake.files = FakeFileSystem();
    fake.files.AddFolder(kProgramFolder);
    if (c.bin32)
        fake.files.AddFolder(std::string(kInstallDir) + "Bin32");
    if (c.bin64)
        fake.files.AddFolder(std::string(kInstallDir) + "Bin64");
    // The Bin32 library gets a version, so a start from Bin32 can pass the version check.
    fake.os.versions[std::string(kInstallDir) + "Bin32\\CrySystem.dll"] = "1, 1, 1, 6115";
    TForm1& f = Start();

    EXPECT_EQ(f.Install.BinPath, c.binPath);
    EXPECT_EQ(f.CrysisPathEdit.Text(), c.binPath);
    EXPECT_EQ(Stored("Path"), c.binPath);
    // The other folders come from the install folder, the user's documents and the program's
    // folder, whichever bin folder was found.
    EXPECT_EQ(f.Install.CVarGroupsPath, "C:\\Games\\Crysis\\Game\\Config\\CVarGroups\\");
    EXPECT_EQ(f.Install.CrysisConfigPath, "C:\\Users\\Ann\\Documents\\My Games\\Crysis\\");
    EXPECT_EQ(f.Install.CFGPath, kInstallDir);
    EXPECT_EQ(f.Install.DemoPath, "C:\\Games\\Crysis\\Game\\Levels\\");
    EXPECT_EQ(f.Install.ScreenShotsPath, std::string(kProgramFolder) + "ScreenShots\\");
    // Without the folder of this Windows the bare library name is read: no version.
    EXPECT_EQ(f.BenchButton.Enabled(), !c.binPath.empty());
    EXPECT_EQ(GameBitness(f.Install.BinPath), c.bitness);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DiscoveryTest,
    ::testing::Values(
        DiscoveryCase{"64-bit Windows", true, true, true, "C:\\Games\\Crysis\\Bin64\\", "64"},
        DiscoveryCase{"32-bit Windows", false, true, true, "C:\\Games\\Crysis\\Bin32\\", "32"},
        DiscoveryCase{"64-bit without Bin64", true, true, false, "", ""},
        DiscoveryCase{"32-bit without Bin32", false, false, true, "", ""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "64-bit Windows" becomes
        // "64_bit_Windows".
        std::string name = info.param.name;
        for (auto& ch : name) {
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

// The game's folder comes from the game's own key only; a value of the same
// name among the settings is no game folder, and the settings read after
// discovery are still the settings.
TEST_F(StartupTest, DiscoveryReadsTheGameKeyOnly) {
    struct Case {
        const char* name;
        const char* inGameKey;  // nullptr: no "InstallDir" there
        const char* inSettings;
        std::string installDir;
    };
    const Case cases[] = {
        {"game key", kInstallDir, nullptr, kInstallDir},
        {"settings only", nullptr, "D:\\Elsewhere\\", ""},
        {"both", kInstallDir, "D:\\Elsewhere\\", kInstallDir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are rebuilt in every round, so values from the previous case cannot remain.
        fake.registry.RemoveKey(kGame);
        fake.registry.AddKey(kGame);
        if (c.inGameKey) {
            fake.registry.Set(kGame, "InstallDir", c.inGameKey);
        }
        fake.registry.RemoveKey(kSettings);
        fake.registry.AddKey(kSettings);
        if (c.inSettings) {
            Setting("InstallDir", c.inSettings);
        }
        // "Re" is "1" among the settings and "0" in the game key. The box must come out ticked,
        // which shows the settings are read from the settings key after discovery.
        Setting("Re", "1");
        fake.registry.Set(kGame, "Re", "0");
        TForm1& f = Start();
        EXPECT_EQ(f.Install.InstallDir, c.installDir);
        // "Path" is stored only when a game folder was found.
        EXPECT_EQ(Stored("Path").has_value(), !c.installDir.empty());
        EXPECT_TRUE(f.RandomBox.Checked());
    }
}

TEST_F(StartupTest, MissingInstallDirLeavesFoldersEmptyAndRefuses) {
    // A game key without InstallDir leaves every derived folder empty, stores no path and shows
    // the refusal.
    fake.registry.RemoveKey(kGame);
    fake.registry.AddKey(kGame);
    TForm1& f = Start();
    EXPECT_EQ(f.Install.InstallDir, "");
    EXPECT_EQ(f.Install.DemoPath, "");
    EXPECT_FALSE(Stored("Path").has_value());
    EXPECT_FALSE(f.BenchButton.Enabled());
    EXPECT_EQ(f.MessageLabel.Caption(), kRefusal);
}

TEST_F(StartupTest, FailingWowQueryStopsTheRestOfStartUp) {
    // The failing WOW64 query throws Wow64QueryError out of FormCreate. The repair seam never runs
    // and the stored "Re" is never applied, so both come after the query.
    fake.os.wow64Fails = true;
    Setting("NoErrorWarning", "1");
    Setting("Re", "1");
    bool recovered = false;
    // The form is built directly rather than through Start, so its seams can be replaced before
    // FormCreate.
    form = std::make_unique<TForm1>(platform, host, false);
    form->seams.RepairAtStart = [&] { recovered = true; };
    EXPECT_THROW(form->FormCreate(), Wow64QueryError);
    EXPECT_FALSE(recovered);
    EXPECT_FALSE(form->RandomBox.Checked());
}

// A stored row the display does not offer stays unticked and disabled.
TEST_F(StartupTest, StoredRowsTheDisplayLacksStayUnticked) {
    // The display offers only the first two rows. Stored ticks on the other six rows are ignored,
    // and those rows are disabled.
    fake.displayModes.modes = {{800, 600}, {1024, 768}};
    for (const char* row : {"800", "1024", "1280", "1600", "2048", "hdw1", "hdw2", "hdw3"}) {
        Setting(row, "1");
    }
    TForm1& f = Start();
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(f.res.ItemChecked(row), row < 2) << row;
        EXPECT_EQ(f.res.ItemEnabled(row), row < 2) << row;
    }
}

TEST_F(StartupTest, EmptySettingsKeyGivesTheDesignStates) {
    // With nothing stored, every choice starts unselected and every box unticked. DirectX 9 is
    // chosen and stored as "1", and the result folder defaults to the Benchmark folder and is
    // stored.
    fake.displayModes.modes = {{800, 600}, {1024, 768}};
    TForm1& f = Start();
    for (int row = 0; row < 8; ++row) {
        EXPECT_FALSE(f.res.ItemChecked(row)) << row;
        EXPECT_EQ(f.res.ItemEnabled(row), row < 2) << row;
    }
    // No demo stored: the custom demo's controls wait for it to be chosen.
    EXPECT_FALSE(f.DemoEdit.Enabled());
    EXPECT_FALSE(f.DemoEditButton.Enabled());
    EXPECT_FALSE(f.mapnamebox.Enabled());
    EXPECT_EQ(f.QualityBox.ItemIndex(), -1);
    EXPECT_EQ(f.QualityLevel, 0);
    EXPECT_EQ(f.AFBox.ItemIndex(), -1);
    EXPECT_EQ(f.AABox.ItemIndex(), -1);
    EXPECT_EQ(f.demo.ItemIndex(), -1);
    EXPECT_EQ(f.RendererBox.Text(), "DirectX 9");
    EXPECT_EQ(f.Run.RendererSwitch, "-DX9");
    EXPECT_EQ(f.RunNumberBox.Value(), 1);
    EXPECT_EQ(f.RunNumberBoxCPU.Value(), 1);
    EXPECT_FALSE(f.SkipFirstBox.Checked());
    for (const CheckBox* box : {&f.MultiGPUBox, &f.ScreenBox, &f.UseCustomConfigBox, &f.BoostBox,
                                &f.AutoUpdateBox, &f.RandomBox, &f.cusresbox}) {
        EXPECT_FALSE(box->Checked()) << box->Caption();
    }
    EXPECT_EQ(f.ResEdit.Text(), std::string(kProgramFolder) + "Benchmark\\");
    EXPECT_EQ(Stored("ResultPath"), std::string(kProgramFolder) + "Benchmark\\");
    EXPECT_EQ(Stored("Renderer"), "1");
}

// One stored value (or a few) and what the window shows after start-up.
struct StoredCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> values;
    int major;
    // The check receives both the started form and the fixture, so a case can read back what was
    // stored.
    std::function<void(TForm1&, FormFixture&)> check;
};

class StoredValueTest : public FormFixture, public ::testing::WithParamInterface<StoredCase> {
public:
    using FormFixture::Stored;
};

TEST_P(StoredValueTest, StartUpShowsIt) {
    for (const auto& [name, value] : GetParam().values) {
        Setting(name, value);
    }
    fake.os.major = GetParam().major;
    // The config file exists in every case, so the custom-config case finds it.
    fake.files.AddFile("C:\\cfg\\mine.cfg", "r_MotionBlur = 0\r\n");
    GetParam().check(Start(), *this);
}

StoredCase Case(const char* name, std::vector<std::pair<std::string, std::string>> values,
                std::function<void(TForm1&, FormFixture&)> check, int major = 6) {
    // major defaults to 6, so only a case that passes another value runs as an older Windows.
    return StoredCase{name, std::move(values), major, std::move(check)};
}

std::optional<std::string> StoredIn(FormFixture& fixture, const std::string& name) {
    // Stored is made public only in StoredValueTest. The cast holds because every check receives
    // the StoredValueTest itself.
    return static_cast<StoredValueTest&>(fixture).Stored(name);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StoredValueTest,
    ::testing::Values(
        Case("QualityOutOfRange", {{"Quality", "5"}},
             [](TForm1& f, FormFixture&) {
                 // A stored "5" is out of range, so nothing is selected and the level stays 0.
                 EXPECT_EQ(f.QualityBox.ItemIndex(), -1);
                 EXPECT_EQ(f.QualityLevel, 0);
             }),
        Case("QualityHigh", {{"Quality", "3"}},
             [](TForm1& f, FormFixture&) {
                 // A stored "3" selects index 2, one below the level.
                 EXPECT_EQ(f.QualityBox.ItemIndex(), 2);
                 EXPECT_EQ(f.QualityLevel, 3);
             }),
        Case("FilterIndexes", {{"AFLevel", "0"}, {"AALevel", "7"}},
             [](TForm1& f, FormFixture&) {
                 // AFLevel "0" picks "None" and AALevel "7" picks "From System". In the next case
                 // "6" and "x" select nothing.
                 EXPECT_EQ(f.AFBox.Text(), "None");
                 EXPECT_EQ(f.AABox.Text(), "From System");
             }),
        Case("FilterOutOfRange", {{"AFLevel", "6"}, {"AALevel", "x"}},
             [](TForm1& f, FormFixture&) {
                 EXPECT_EQ(f.AFBox.ItemIndex(), -1);
                 EXPECT_EQ(f.AABox.ItemIndex(), -1);
             }),
        Case("DirectX10OnVista", {{"Renderer", "2"}},
             [](TForm1& f, FormFixture& t) {
                 // On major version 6 a stored "2" selects DirectX 10, passes -DX10 and stays
                 // stored.
                 EXPECT_EQ(f.RendererBox.Text(), "DirectX 10");
                 EXPECT_TRUE(f.RendererBox.Enabled());
                 EXPECT_EQ(f.Run.RendererSwitch, "-DX10");
                 EXPECT_EQ(StoredIn(t, "Renderer"), "2");
             }),
        Case(
            "DirectX10OnXp", {{"Renderer", "2"}},
            [](TForm1& f, FormFixture& t) {
                // On major version 5 the box offers only DirectX 9 and is disabled, and the stored
                // "2" is rewritten to "1".
                EXPECT_EQ(f.RendererBox.Text(), "DirectX 9");
                EXPECT_EQ(f.RendererBox.Items(), std::vector<std::string>{"DirectX 9"});
                EXPECT_FALSE(f.RendererBox.Enabled());
                EXPECT_EQ(f.Run.RendererTitle, "DirectX 9");
                EXPECT_EQ(StoredIn(t, "Renderer"), "1");
            },
            5),
        Case("SeveralRunsLeaveSkipDisabledAtStart", {{"RunNumber", "3"}, {"SkipFirstRun", "1"}},
             [](TForm1& f, FormFixture&) {
                 // With three runs the stored skip is ticked, yet the box stays disabled at start.
                 EXPECT_EQ(f.RunNumberBox.Value(), 3);
                 EXPECT_TRUE(f.SkipFirstBox.Checked());
                 EXPECT_FALSE(f.SkipFirstBox.Enabled());
             }),
        Case("OneRunKeepsSkipCleared", {{"RunNumber", "1"}, {"SkipFirstRun", "1"}},
             [](TForm1& f, FormFixture&) {
                 // With one run the skip is cleared even though "1" is stored.
                 EXPECT_FALSE(f.SkipFirstBox.Checked());
                 EXPECT_FALSE(f.SkipFirstBox.Enabled());
             }),
        Case("NoRunCountTicksSkip", {{"SkipFirstRun", "1"}},
             [](TForm1& f, FormFixture&) {
                 // Without a stored run count the count stays 1, but the stored skip still ticks
                 // the box.
                 EXPECT_TRUE(f.SkipFirstBox.Checked());
                 EXPECT_EQ(f.RunNumberBox.Value(), 1);
             }),
        Case("ThreeRunsTickAndStoreSkip", {{"RunNumber", "3"}, {"SkipFirstRun", "0"}},
             [](TForm1& f, FormFixture& t) {
                 // Three runs tick skip even when "0" is stored, and "1" is written back.
                 EXPECT_EQ(f.RunNumberBox.Value(), 3);
                 EXPECT_TRUE(f.SkipFirstBox.Checked());
                 EXPECT_EQ(StoredIn(t, "SkipFirstRun"), "1");
             }),
        Case("CpuRunCount", {{"RunNumberCPU", "5"}},
             [](TForm1& f, FormFixture&) { EXPECT_EQ(f.RunNumberBoxCPU.Value(), 5); }),
        Case("CustomSizeZero", {{"CusW", "0"}, {"CusH", "768"}, {"CusRes", "1"}},
             [](TForm1& f, FormFixture& t) {
                 // A zero width clears the custom size and unticks its box, while the stored
                 // height is left alone.
                 EXPECT_EQ(f.CusWidth.Text(), "");
                 EXPECT_FALSE(f.cusresbox.Checked());
                 EXPECT_EQ(StoredIn(t, "CusH"), "768");
             }),
        Case("CustomSizeOffered", {{"CusW", "1280"}, {"CusH", "768"}, {"CusRes", "1"}},
             [](TForm1& f, FormFixture&) {
                 EXPECT_EQ(f.CusWidth.Text(), "1280");
                 EXPECT_EQ(f.CusHeight.Text(), "768");
                 EXPECT_TRUE(f.cusresbox.Checked());
             }),
        Case("CustomSizeNoLongerOffered", {{"CusW", "1280"}, {"CusH", "720"}, {"CusRes", "1"}},
             [](TForm1& f, FormFixture& t) {
                 // 1280 by 768 is kept in the case before, but 1280 by 720 is not, so both sizes
                 // are stored back as "0".
                 EXPECT_EQ(f.CusWidth.Text(), "");
                 EXPECT_FALSE(f.cusresbox.Checked());
                 EXPECT_EQ(StoredIn(t, "CusW"), "0");
                 EXPECT_EQ(StoredIn(t, "CusH"), "0");
             }),
        Case("CustomSizeFoundAnywhereInTheText", {{"CusW", "800"}, {"CusH", "60"}},
             [](TForm1& f, FormFixture&) { EXPECT_EQ(f.CusHeight.Text(), "60"); }),
        Case("RowWithoutModeIgnoresItsValue", {{"2048", "1"}, {"800", "1"}},
             [](TForm1& f, FormFixture& t) {
                 // Row 4, "2048", has no display mode here, so it stays unticked and disabled
                 // while its stored "1" is kept; row 0 still takes its tick.
                 EXPECT_FALSE(f.res.ItemChecked(4));
                 EXPECT_FALSE(f.res.ItemEnabled(4));
                 EXPECT_TRUE(f.res.ItemChecked(0));
                 EXPECT_EQ(StoredIn(t, "2048"), "1");
             }),
        Case("CustomDemoWithDeletedFile", {{"Demo", "3"}, {"Demoname", "C:\\gone\\night.tmd"}},
             [](TForm1& f, FormFixture& t) {
                 // Demo "3" selects index 2. The missing file leaves the edit empty, keeps the
                 // stored name and shows "unknow frame".
                 EXPECT_EQ(f.demo.ItemIndex(), 2);
                 EXPECT_EQ(f.DemoEdit.Text(), "");
                 EXPECT_EQ(StoredIn(t, "Demoname"), "C:\\gone\\night.tmd");
                 EXPECT_EQ(f.FrameLabel.Caption(), "unknow frame");
             }),
        Case("ScreenshotOnEnablesFrame", {{"ScreenShot", "1"}, {"Frame", "850"}},
             [](TForm1& f, FormFixture&) {
                 // A ticked screenshot box enables the frame edit and shows the stored frame.
                 EXPECT_TRUE(f.ScreenBox.Checked());
                 EXPECT_TRUE(f.FrameEdit.Enabled());
                 EXPECT_EQ(f.FrameEdit.Text(), "850");
             }),
        Case("ResultPathRemoved", {{"ResultPath", "D:\\Gone\\"}},
             [](TForm1& f, FormFixture& t) {
                 // A result folder that no longer exists falls back to the Benchmark folder, and
                 // that folder is stored.
                 EXPECT_EQ(f.ResEdit.Text(), std::string(kProgramFolder) + "Benchmark\\");
                 EXPECT_EQ(StoredIn(t, "ResultPath"), std::string(kProgramFolder) + "Benchmark\\");
             }),
        Case("UseCustomWithFile", {{"UseCustom", "1"}, {"ConfigFile", "C:\\cfg\\mine.cfg"}},
             [](TForm1& f, FormFixture&) {
                 // Custom config with an existing file enables the config edit and its button and
                 // shows the path.
                 EXPECT_TRUE(f.UseCustomConfigBox.Checked());
                 EXPECT_TRUE(f.ConfigEdit.Enabled());
                 EXPECT_TRUE(f.RzToolButton1.Enabled());
                 EXPECT_EQ(f.ConfigEdit.Text(), "C:\\cfg\\mine.cfg");
             }),
        Case("OddFlagsReadAsOff", {{"MultiGPU", "yes"}, {"Boost", "true"}, {"Re", "01"}},
             [](TForm1& f, FormFixture&) {
                 // Only "1" turns a flag on; "yes", "true" and "01" all read as off.
                 EXPECT_FALSE(f.MultiGPUBox.Checked());
                 EXPECT_FALSE(f.BoostBox.Checked());
                 EXPECT_FALSE(f.RandomBox.Checked());
             }),
        Case("Note", {{"Note", "first run"}},
             [](TForm1& f, FormFixture&) { EXPECT_EQ(f.NoteEdit.Text(), "first run"); })),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, RepairComesBeforeTheUpdateCheck) {
    // With AutoUpdate stored the box is ticked, and the repair seam must run before the update
    // check starts.
    Setting("AutoUpdate", "1");
    std::vector<std::string> calls;
    form = std::make_unique<TForm1>(platform, host, false);
    form->seams.RepairAtStart = [&] { calls.push_back("recover"); };
    form->seams.StartUpdateCheck = [&] { calls.push_back("update"); };
    form->FormCreate();
    EXPECT_EQ(calls, (std::vector<std::string>{"recover", "update"}));
    EXPECT_TRUE(form->AutoUpdateBox.Checked());
}

TEST_F(StartupTest, NoUpdateCheckWithoutTheSetting) {
    // Without AutoUpdate stored, no update check starts.
    bool checked = false;
    form = std::make_unique<TForm1>(platform, host, false);
    form->seams.StartUpdateCheck = [&] { checked = true; };
    form->FormCreate();
    EXPECT_FALSE(checked);
    EXPECT_FALSE(form->AutoUpdateBox.Checked());
}

TEST_F(StartupTest, ExitRestoresAndStoresTheNote) {
    // SpeedButton1Click puts the game files back, stores only the note and ends the host last.
    TForm1& f = Start();
    bool restored = false;
    f.seams.RestoreGameFiles = [&] { restored = true; };
    f.NoteEdit.SetText("quiet");
    fake.registry.writes.clear();
    f.SpeedButton1Click();
    EXPECT_TRUE(restored);
    EXPECT_EQ(fake.registry.writes, std::vector<std::string>{"Note=quiet"});
    EXPECT_EQ(host.events.back(), "end");
}

TEST_F(StartupTest, ClosingStoresNoteAndFrameTwiceAndPutsFilesBackOnce) {
    TForm1& f = Start();
    int restored = 0;
    f.seams.RestoreGameFiles = [&] { ++restored; };
    // The writes are cleared so that only what the close handlers store is compared.
    fake.registry.writes.clear();
    f.FormCloseQuery();
    EXPECT_EQ(restored, 0);
    f.FormClose();
    EXPECT_EQ(restored, 1);
    // FormCloseQuery and FormClose each store the note and frame, so both appear twice. Only
    // FormClose puts the game files back.
    EXPECT_EQ(fake.registry.writes,
              (std::vector<std::string>{"Note=", "Frame=1", "Note=", "Frame=1"}));
}

TEST_F(StartupTest, OnlyTheLeftButtonMovesTheWindow) {
    TForm1& f = Start();
    // false means a button other than the left one, which must not start a drag.
    f.Image4MouseDown(false);
    EXPECT_NE(host.events.back(), "drag");
    f.Image4MouseDown(true);
    EXPECT_EQ(host.events.back(), "drag");
}

TEST_F(StartupTest, NewsOnlyWhenOnline) {
    TForm1& f = Start();
    // FormShow asks for news only when the fake OS reports being online.
    f.FormShow();
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "news"), 0);
    fake.os.online = true;
    f.FormShow();
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "news"), 1);
}

}  // namespace
}  // namespace fw::testing
