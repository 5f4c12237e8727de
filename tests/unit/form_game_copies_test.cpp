// The window with copies of the game that the game's own key does not name:
// found at start-up, or chosen with "Browse..." and kept for the next start.
#include <gtest/gtest.h>

#include "app/run_controller.h"
#include "fakes/form_fixture.h"

namespace fw::testing {
namespace {

constexpr const char* kGogKey = "\\SOFTWARE\\GOG.com\\Games\\1809223221";
constexpr const char* kGogFolder = "C:\\GOG Games\\Crysis\\";
constexpr const char* kOwnExe = "D:\\Mine\\Crysis\\Bin64\\Crysis.exe";
constexpr const char* kRefusal =
    "Please install the official v1.2 or 1.2.1 patch! NOT READY TO BENCH!";

class GameCopiesTest : public FormFixture {
protected:
    void AddCopy(const std::string& folder, const std::string& version) {
        fake.files.AddFolder(folder + "Bin64");
        fake.files.AddFile(folder + "Bin64\\Crysis.exe", "game");
        fake.os.versions[folder + "Bin64\\CrySystem.dll"] = version;
    }
    void AddGog(const std::string& version = "1, 1, 1, 6115") {
        fake.registry.SetIn(RegistryRoot::LocalMachine, RegistryView::Bits32, kGogKey, "path",
                            "C:\\GOG Games\\Crysis");
        AddCopy(kGogFolder, version);
    }
    TForm1& Restart() {
        form.reset();
        fake.dialogs.taskDialogs.clear();
        return Start();
    }
};

TEST_F(GameCopiesTest, WithoutTheGameKeyAGogCopyIsUsed) {
    fake.registry.RemoveKey(kGame);
    AddGog();
    Setting("Re", "1");
    TForm1& f = Start();

    EXPECT_TRUE(fake.dialogs.taskDialogs.empty());
    EXPECT_TRUE(f.BenchButton.Enabled());
    EXPECT_EQ(f.MessageLabel.Caption(), "");
    EXPECT_EQ(f.Label11.Caption(), "1.2");
    EXPECT_EQ(f.Install.InstallDir, kGogFolder);
    EXPECT_EQ(f.Install.CFGPath, kGogFolder);
    EXPECT_EQ(f.CrysisPathEdit.Text(), std::string(kGogFolder) + "Bin64\\");
    EXPECT_EQ(Stored("Path"), std::string(kGogFolder) + "Bin64\\");
    EXPECT_TRUE(f.RandomBox.Checked());  // the rest of the start ran
    EXPECT_EQ(f.Trace.Lines(),
              std::vector<std::string>{"Crysis found through HKLM\\SOFTWARE\\GOG.com\\Games\\"
                                       "1809223221 \"path\": C:\\GOG Games\\Crysis\\"});
    EXPECT_EQ(f.DebugMemo.Lines(), f.Trace.Lines());
}

// No copy anywhere, or only copies of an older patch: the game is missing,
// told exactly as without any copy.
TEST_F(GameCopiesTest, WithoutAnyUsableCopyTheGameIsMissing) {
    for (bool olderGog : {false, true}) {
        SCOPED_TRACE(olderGog ? "an older GOG copy" : "nothing");
        fake.registry.RemoveKey(kGame);
        if (olderGog) {
            AddGog("1, 1, 1, 5879");
        }
        TForm1& f = Restart();
        ASSERT_EQ(fake.dialogs.taskDialogs.size(), 1u);
        EXPECT_EQ(fake.dialogs.taskDialogs[0].title, "Benchmark Warning");
        EXPECT_EQ(fake.dialogs.taskDialogs[0].instruction, "Please install Crysis!");
        EXPECT_EQ(fake.dialogs.taskDialogs[0].content,
                  "The full version of Crysis is not installed.");
        EXPECT_EQ(f.MessageLabel.Caption(), "Please install Crysis!");
        EXPECT_FALSE(f.BenchButton.Enabled());
        EXPECT_EQ(f.Label11.Caption(), "Unknow");
        EXPECT_TRUE(f.Install.InstallDir.empty());
    }
}

TEST_F(GameCopiesTest, BrowsingToASupportedCopyMakesItTheOneUsedAndKeepsIt) {
    AddCopy("D:\\Mine\\Crysis\\", "1, 1, 1, 6115");
    TForm1& f = Start();
    fake.dialogs.fileAnswers = {std::string(kOwnExe)};
    f.RzToolButton2Click();

    EXPECT_EQ(f.Install.InstallDir, "D:\\Mine\\Crysis\\");
    EXPECT_EQ(f.Install.BinPath, "D:\\Mine\\Crysis\\Bin64\\");
    EXPECT_EQ(f.Install.DemoPath, "D:\\Mine\\Crysis\\Game\\Levels\\");
    EXPECT_EQ(f.CrysisPathEdit.Text(), "D:\\Mine\\Crysis\\Bin64\\");
    EXPECT_EQ(f.Label11.Caption(), "1.2");
    EXPECT_EQ(f.VersionReaderText, "1, 1, 1, 6115");
    EXPECT_TRUE(f.BenchButton.Enabled());
    EXPECT_EQ(Stored("GameExe"), kOwnExe);
    EXPECT_EQ(Stored("Path"), "D:\\Mine\\Crysis\\Bin64\\");
    EXPECT_EQ(f.BuildRunRequest().exeFolder, "D:\\Mine\\Crysis\\Bin64\\");

    // The next start finds the chosen copy before the game's own key.
    TForm1& again = Restart();
    EXPECT_EQ(again.Install.InstallDir, "D:\\Mine\\Crysis\\");
    EXPECT_EQ(again.Label11.Caption(), "1.2");
    EXPECT_EQ(again.Trace.Lines(),
              std::vector<std::string>{
                  "Crysis found through the chosen D:\\Mine\\Crysis\\Bin64\\Crysis.exe: "
                  "D:\\Mine\\Crysis\\"});

    // Gone again: the start falls back to the game's key.
    fake.files.ShellDeleteFolder("D:\\Mine");
    TForm1& third = Restart();
    EXPECT_EQ(third.Install.InstallDir, kInstallDir);
    EXPECT_TRUE(third.BenchButton.Enabled());
}

TEST_F(GameCopiesTest, BrowsingToAnUnsupportedCopyRefusesAndIsNotKept) {
    AddCopy("D:\\Mine\\Crysis\\", "1, 1, 1, 5879");
    TForm1& f = Start();
    ASSERT_TRUE(f.BenchButton.Enabled());
    fake.dialogs.fileAnswers = {std::string(kOwnExe)};
    f.RzToolButton2Click();

    EXPECT_FALSE(f.BenchButton.Enabled());
    EXPECT_EQ(f.MessageLabel.Caption(), kRefusal);
    EXPECT_EQ(f.Label11.Caption(), "");
    EXPECT_EQ(f.Install.InstallDir, "D:\\Mine\\Crysis\\");
    EXPECT_FALSE(Stored("GameExe").has_value());

    // Browsing back to the supported copy clears the refusal.
    fake.dialogs.fileAnswers = {std::string(kInstallDir) + "Bin64\\Crysis.exe"};
    fake.files.AddFile(std::string(kInstallDir) + "Bin64\\Crysis.exe", "game");
    f.RzToolButton2Click();
    EXPECT_TRUE(f.BenchButton.Enabled());
    EXPECT_EQ(f.MessageLabel.Caption(), "");
    EXPECT_EQ(f.Label11.Caption(), "1.2.1");
}

// The field shows the folder chosen, as always; the run starts, and gives the
// random name to, the executable of this Windows' width in the same copy.
TEST_F(GameCopiesTest, TheRunUsesTheExecutableOfThisWindowsInTheChosenCopy) {
    AddCopy("D:\\Mine\\Crysis\\", "1, 1, 1, 6156");
    fake.files.AddFolder("D:\\Mine\\Crysis\\Bin32");
    fake.files.AddFile("D:\\Mine\\Crysis\\Bin32\\Crysis.exe", "game");
    TForm1& f = Start();
    fake.dialogs.fileAnswers = {std::string("D:\\Mine\\Crysis\\Bin32\\Crysis.exe")};
    f.RzToolButton2Click();
    EXPECT_EQ(f.CrysisPathEdit.Text(), "D:\\Mine\\Crysis\\Bin32\\");
    EXPECT_EQ(Stored("Path"), "D:\\Mine\\Crysis\\Bin32\\");
    EXPECT_EQ(f.Install.BinPath, "D:\\Mine\\Crysis\\Bin64\\");
    f.RandomBox.SetChecked(true);
    EXPECT_EQ(f.BuildRunRequest().exeFolder, "D:\\Mine\\Crysis\\Bin64\\");
    EXPECT_TRUE(f.BenchButton.Enabled());
}

// The copy cannot change under a run that uses its folders.
TEST_F(GameCopiesTest, BrowseIsOffWhileARunIsUnderWay) {
    TForm1& f = Start();
    FormRunView view(f);
    view.SetRunButtonEnabled(false);
    EXPECT_FALSE(f.RzToolButton2.Enabled());
    fake.dialogs.fileAnswers = {std::string(kOwnExe)};
    f.RzToolButton2.Press();
    EXPECT_TRUE(fake.dialogs.fileDialogs.empty());
    view.SetRunButtonEnabled(true);
    EXPECT_TRUE(f.RzToolButton2.Enabled());
}

// A start that found no game stopped before the options; a copy chosen then
// reads them, as the start would have.
TEST_F(GameCopiesTest, BrowsingAfterAStartWithoutGameFinishesTheStart) {
    fake.registry.RemoveKey(kGame);
    AddCopy("D:\\Mine\\Crysis\\", "1, 1, 1, 6156");
    Setting("Re", "1");
    Setting("Note", "kept");
    TForm1& f = Start();
    ASSERT_FALSE(f.BenchButton.Enabled());
    ASSERT_FALSE(f.RandomBox.Checked());

    fake.dialogs.fileAnswers = {std::string(kOwnExe)};
    f.RzToolButton2Click();
    EXPECT_TRUE(f.BenchButton.Enabled());
    EXPECT_EQ(f.BenchButton.Hint(), "");
    EXPECT_EQ(f.MessageLabel.Caption(), "");
    EXPECT_EQ(f.Label11.Caption(), "1.2.1");
    EXPECT_TRUE(f.RandomBox.Checked());
    EXPECT_EQ(f.NoteEdit.Text(), "kept");
    EXPECT_EQ(f.ResEdit.Text(), std::string(kProgramFolder) + "Benchmark\\");

    // Without a settings key nothing can be kept and no run starts.
    fake.registry.RemoveKey(kSettings);
    TForm1& bare = Restart();
    fake.dialogs.fileAnswers = {std::string(kOwnExe)};
    bare.RzToolButton2Click();
    EXPECT_FALSE(bare.BenchButton.Enabled());
}

}  // namespace
}  // namespace fw::testing
