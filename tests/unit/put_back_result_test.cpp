// What the put-back says about itself: true exactly when nothing is left set
// aside, and then the journal is closed and "NoErrorWarning" reads "0"; while
// something could not come back the journal and the mark stay, so that the
// next start tries again, and what is left is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/text.h"
#include "common/trace_log.h"
#include "fakes/run_world.h"
#include "game/game_files.h"
#include "settings/settings_store.h"

namespace fw::testing {
namespace {

constexpr const char* kJournal = "C:\\Program Files\\Brimvale\\Framewright\\RunInProgress.dat";

// A world whose user has every kind of file a run sets aside, with a run
// under way: its game plays, everything is aside.
struct RunUnderWay {
    RunUnderWay() {
        world.AddUserGameConfig();
        world.AddUserAutoexec();
        world.AddUserCVarGroups();
        world.AddUserScreenShots(2);
        world.AddUserDemoConfigs();
        before = world.GameFolders();
        world.StartProgram();
        RunRequest request = world.Request();
        request.randomExe = true;
        request.screenshot = true;
        world.Click(request);
        EXPECT_TRUE(world.GameRunning());
    }
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;

    std::vector<std::string> LeftAside() {
        std::vector<std::string> left;
        for (const std::string& path : world.Files().LeftAside()) {
            left.push_back(ToLowerAscii(path));
        }
        std::sort(left.begin(), left.end());
        return left;
    }

    RunWorld world;
    std::map<std::string, std::string> before;
};

TEST(PutBackResult, EverythingBackIsTrueAndClosesTheJournal) {
    RunUnderWay run;
    RunWorld& world = run.world;
    ASSERT_FALSE(world.Files().LeftAside().empty());
    ASSERT_TRUE(world.fake.files.FileExists(kJournal));
    EXPECT_EQ(world.Stored("NoErrorWarning"), "1");

    EXPECT_TRUE(world.Files().RestoreGameFiles());
    EXPECT_EQ(run.LeftAside(), std::vector<std::string>{});
    EXPECT_FALSE(world.fake.files.FileExists(kJournal));
    EXPECT_EQ(world.Stored("NoErrorWarning"), "0");
    EXPECT_EQ(world.GameFolders(), run.before);
    EXPECT_EQ(world.LostUserFiles(), std::vector<std::string>{});

    // A second put-back finds nothing to do and says so again.
    EXPECT_TRUE(world.Files().RestoreGameFiles());
    EXPECT_EQ(world.Stored("NoErrorWarning"), "0");
    EXPECT_EQ(world.GameFolders(), run.before);
}

// The pictures the game took go to the program's store under their own
// names; a name taken there gets the first free " (n)" before its extension.
TEST(PutBackResult, APictureWhoseNameIsTakenInTheStoreGetsTheFirstFreeNumber) {
    RunUnderWay run;
    RunWorld& world = run.world;
    const std::string store = world.Files().Paths().ProgramScreenShots();
    const std::string shots = world.Files().Paths().UserScreenShots();
    world.fake.files.AddFile(store + "ScreenShot0000.jpg", "earlier 1");
    world.fake.files.AddFile(store + "ScreenShot0000 (2).jpg", "earlier 2");
    world.fake.files.AddFile(store + "notes", "earlier");
    world.fake.files.AddFile(store + "shot.0001.jpg", "earlier");
    world.fake.files.AddFile(shots + "ScreenShot0000.jpg", "this run");
    world.fake.files.AddFile(shots + "ScreenShot0001.jpg", "this run too");
    world.fake.files.AddFile(shots + "notes", "no extension");
    world.fake.files.AddFile(shots + "shot.0001.jpg", "two dots");

    EXPECT_TRUE(world.Files().RestoreGameFiles());
    EXPECT_EQ(world.fake.files.ReadFile(store + "ScreenShot0000 (3).jpg"), "this run");
    EXPECT_EQ(world.fake.files.ReadFile(store + "ScreenShot0001.jpg"), "this run too");
    EXPECT_EQ(world.fake.files.ReadFile(store + "notes (2)"), "no extension");
    EXPECT_EQ(world.fake.files.ReadFile(store + "shot.0001 (2).jpg"), "two dots");
    EXPECT_EQ(world.fake.files.ReadFile(store + "ScreenShot0000.jpg"), "earlier 1");
    EXPECT_EQ(world.GameFolders(), run.before);
}

TEST(PutBackResult, SomethingLeftAsideIsFalseAndKeepsTheJournal) {
    struct Case {
        std::string readOnly;           // the folder nothing can come back into
        std::vector<std::string> left;  // lower case, sorted
    };
    const std::string user = ToLowerAscii(RunWorld::kUserFolder);
    const std::string config = "c:\\games\\crysis\\game\\config\\";
    const std::vector<Case> cases = {
        {RunWorld::kUserFolder, {user + "gameold.cfg", user + "screenshotsold\\"}},
        {"C:\\Games\\Crysis\\Game\\Config",
         {config + "benchmark_cpuiceold.cfg", config + "benchmark_cpuislandold.cfg",
          config + "benchmark_gpuold.cfg", config + "coredemoold.cfg", config + "cvargroupsold\\"}},
        // The executable under its random name ("*" here).
        {"C:\\Games\\Crysis\\Bin32", {"c:\\games\\crysis\\bin32\\*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readOnly);
        RunUnderWay run;
        RunWorld& w = run.world;
        w.fake.files.MakeReadOnly(c.readOnly);
        std::vector<std::string> left = c.left;
        for (std::string& path : left) {
            if (path.back() == '*') {
                path.replace(path.size() - 1, 1, w.Run().State().ExeName);
            }
        }
        EXPECT_FALSE(w.Files().RestoreGameFiles());
        EXPECT_EQ(run.LeftAside(), left);
        EXPECT_TRUE(w.fake.files.FileExists(kJournal));
        EXPECT_EQ(w.Stored("NoErrorWarning"), "1");
        EXPECT_EQ(w.LostUserFiles(), std::vector<std::string>{});
        // Asked again, it says the same: nothing came back meanwhile.
        EXPECT_FALSE(w.Files().RestoreGameFiles());
        EXPECT_EQ(w.Stored("NoErrorWarning"), "1");
    }
}

// A run whose game played but whose files cannot all come back still
// finishes, and its message line names what is left aside: that message
// outranks a report that could not be saved, which stays among the run's
// problems before it.
TEST(PutBackResult, AFinishedRunNamesWhatItCouldNotPutBack) {
    const std::string report = "The benchmarking is successful, but the report could not be saved";
    const std::string putBack =
        "The benchmarking is successful, but these game files could not be put back: ";
    for (bool reportUnwritable : {false, true}) {
        SCOPED_TRACE(reportUnwritable ? "report unwritable too" : "report written");
        RunUnderWay run;
        RunWorld& world = run.world;
        world.fake.files.MakeReadOnly("C:\\Games\\Crysis\\Game\\Config");
        if (reportUnwritable) {
            world.fake.files.MakeReadOnly(std::string(RunWorld::kProgramFolder) + "Benchmark");
        }
        world.GameEnds(GameOutcome::Plays);
        ASSERT_FALSE(world.GameRunning());

        const std::vector<std::string> left = world.Files().LeftAside();
        ASSERT_FALSE(left.empty());
        std::string names;
        for (const std::string& path : left) {
            names += (names.empty() ? "" : ", ") + path;
        }
        EXPECT_EQ(world.view.message, putBack + names);
        EXPECT_EQ(world.view.ends, std::vector<RunEnd>{RunEnd::Finished});
        const std::vector<std::string>& problems = world.Run().FinishProblems();
        ASSERT_EQ(problems.size(), reportUnwritable ? 2u : 1u);
        EXPECT_EQ(problems.back(), putBack + names);
        if (reportUnwritable) {
            EXPECT_EQ(problems.front().rfind(report, 0), 0u) << problems.front();
        }
        EXPECT_TRUE(world.fake.files.FileExists(kJournal));
        EXPECT_EQ(world.Stored("NoErrorWarning"), "1");
        EXPECT_EQ(world.LostUserFiles(), std::vector<std::string>{});
    }
}

// A program that did not make the run knows what is aside only from the
// journal on disk: the put-back reads it, or a renamed executable would stay
// renamed while the put-back says everything is back.
TEST(PutBackResult, AnotherProgramsRunComesBackFromItsJournal) {
    RunUnderWay run;
    RunWorld& world = run.world;
    world.Kill();
    SettingsStore store(world.fake.registry);
    ASSERT_TRUE(store.Open());
    TraceLog trace;
    GameFiles files(world.fake.files, world.fake.clock, world.install, trace, store);

    EXPECT_TRUE(files.RestoreGameFiles());
    EXPECT_EQ(world.GameFolders(), run.before);
    EXPECT_TRUE(files.LeftAside().empty());
    EXPECT_FALSE(world.fake.files.FileExists(kJournal));
    EXPECT_EQ(world.Stored("NoErrorWarning"), "0");
}

TEST(PutBackResult, NoRunLeftIsTrue) {
    RunUnderWay run;
    RunWorld& world = run.world;
    world.GameEnds(GameOutcome::Plays);
    ASSERT_FALSE(world.fake.files.FileExists(kJournal));
    ASSERT_EQ(world.Stored("NoErrorWarning"), "0");
    EXPECT_TRUE(world.Files().RestoreGameFiles());
    EXPECT_FALSE(world.fake.files.FileExists(kJournal));
    EXPECT_EQ(world.Stored("NoErrorWarning"), "0");
    EXPECT_EQ(world.GameFolders(), run.before);
}

}  // namespace
}  // namespace fw::testing
