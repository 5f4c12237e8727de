// Random walks over what users and the world do around runs: runs with random
// options (refused ones and invalid ones too), games that fail to start, crash
// or write no, short or broken logs, the 64-bit game handing over to a second
// process, the user's own files present or not (also under every name a run
// sets files aside as), Windows XP or Vista and later, 32- or 64-bit, the
// program killed at any file or registry step or while it waits for the
// 64-bit game, Exit, closing the window and new starts. After every way out the game's and the
// user's folders are as before, no user file is ever lost, and "NoErrorWarning" tells the truth.
//
// A failing walk prints its seed; FW_WALK_SEED=<seed> replays just that walk.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>

#include "fakes/run_world.h"

namespace fw::testing {
namespace {

class Walk {
public:
    explicit Walk(std::uint32_t seed) : rng_(seed) {}

    // Runs `steps` actions; returns a description of the first broken rule,
    // or "" when none was.
    std::string Run(int steps) {
        world_.fake.os.major = Chance(50) ? 6 : 5;
        world_.fake.os.wow64 = Chance(50);
        log_ << "windows " << world_.fake.os.major << (world_.fake.os.wow64 ? " 64-bit" : " 32-bit")
             << "\n";
        SetUpUserFiles();
        world_.StartProgram();
        reference_ = world_.GameFolders();
        for (int step = 0; step < steps; ++step) {
            const std::string broken = Step();
            if (!broken.empty()) {
                return broken + "\nactions:\n" + log_.str();
            }
        }
        return "";
    }

private:
    bool Chance(int percent) { return Pick(0, 99) < percent; }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    void SetUpUserFiles() {
        if (Chance(50))
            world_.AddUserAutoexec();
        if (Chance(50))
            world_.AddUserCVarGroups();
        if (Chance(60))
            world_.AddUserScreenShots(Pick(0, 2));
        if (Chance(70))
            world_.AddUserGameConfig();
        if (Chance(50))
            world_.AddUserDemoConfigs();
        if (Chance(30))
            world_.AddOldDemoLog("island", "benchmark_gpu");
        // The user's own files under the names a run sets its files aside as.
        const std::string config = std::string(RunWorld::kInstallDir) + "Game\\Config\\";
        std::vector<std::string> asideNames = {
            std::string(RunWorld::kUserFolder) + "gameold.cfg",
            std::string(RunWorld::kUserFolder) + "ScreenShotsold\\ScreenShot0000.jpg",
            std::string(RunWorld::kInstallDir) + "autoexec_old.cfg",
            config + "CVarGroupsold\\sys_spec_water.cfg"};
        for (const char* name : kDemoConfigNames) {
            asideNames.push_back(config + name + "old.cfg");
        }
        for (const auto& path : asideNames) {
            if (Chance(30)) {
                world_.AddUserFile(path);
                log_ << "user file " << path << "\n";
            }
        }
    }

    RunRequest RandomRequest() {
        RunRequest r = world_.Request(Chance(75) ? BenchMode::Vga : BenchMode::Cpu);
        for (auto& row : r.rows) {
            row = Chance(20);
        }
        if (Chance(20)) {
            r.customSize = true;
            r.customWidth = Chance(80) ? "1440" : "";
            r.customHeight = "900";
        }
        r.qualityLevel = Pick(0, 4);
        r.markedQuality = Chance(80) ? r.qualityLevel : Pick(0, 4);
        r.aaItem = Pick(-1, 7);
        r.afItem = Pick(-1, 5);
        r.renderer = Chance(50) ? "2" : "1";
        r.demoItem = Pick(-1, 2);
        r.cpuDemoItem = Pick(-1, 1);
        if (r.demoItem == 2) {
            r.customDemoPath = Chance(85) ? "C:\\Demos\\night.tmd" : "";
            r.levelName = Chance(85) ? (Chance(50) ? "harbor" : "island") : "";
        }
        r.runsVga = Pick(0, 6);
        r.runsCpu = Pick(0, 6);
        r.multiGpu = Chance(30);
        r.boost = Chance(30);
        r.randomExe = Chance(40);
        r.screenshot = Chance(40);
        r.screenshotFrame = Pick(1, 2000);
        if (Chance(20)) {
            r.useCustomConfig = true;
            r.customConfigPath = "C:\\Demos\\custom.cfg";
            r.customConfigFound = Chance(85);
            if (r.customConfigFound) {
                r.customConfigLines = std::vector<std::string>{"r_custom = 1"};
            }
        }
        return r;
    }

    // One action, then the rules that hold after it.
    std::string Step() {
        bool wayOut = false;
        try {
            if (!world_.ProgramRunning()) {
                MaybeKillDuring("start");
                world_.StartProgram();
                wayOut = true;
            } else if (world_.GameRunning()) {
                const int choice = Pick(0, 9);
                if (choice < 7) {
                    const auto outcome = static_cast<GameOutcome>(Pick(0, 4));
                    MaybeKillDuring("game ends " + std::to_string(static_cast<int>(outcome)));
                    if (world_.fake.os.wow64 && Chance(50)) {
                        const bool killed = Chance(15);
                        log_ << "  handed over to Crysis64.exe"
                             << (killed ? ", killed while waiting" : "") << "\n";
                        world_.GameHandsOver(outcome, Pick(1, 3), killed);
                    } else {
                        world_.GameEnds(outcome);
                    }
                    wayOut = !world_.GameRunning();
                } else {
                    Leave(choice);
                }
            } else {
                const int choice = Pick(0, 11);
                if (choice < 7) {
                    const RunRequest request = RandomRequest();
                    world_.view.screenshotBox = request.screenshot;
                    world_.fake.processes.failStart = Chance(10);
                    MaybeKillDuring(Describe(request));
                    const bool pendingBefore = world_.Files().RunPending();
                    world_.Click(request);
                    world_.fake.processes.failStart = false;
                    // A refused click changes nothing: what a failed launch
                    // left waits for the next run, Exit or closing.
                    const RunEnd end = world_.Run().LastEnd();
                    wayOut = !world_.GameRunning() &&
                             (end == RunEnd::Finished || end == RunEnd::Aborted ||
                              (end == RunEnd::Refused && !pendingBefore));
                } else if (choice < 10) {
                    Leave(choice);
                    wayOut = choice % 3 != 0;  // a kill is no way out; the next start is
                } else if (!world_.Files().RunPending()) {
                    ChangeUserFiles();
                }
            }
        } catch (const Killed&) {
            log_ << "  killed\n";
            world_.Kill();
        }
        world_.NoKill();
        if (!world_.ProgramRunning() && world_.GameRunning()) {
            return "a game runs without the program";
        }
        return Check(wayOut);
    }

    void Leave(int choice) {
        if (choice % 3 == 0) {
            log_ << "kill\n";
            world_.Kill();
        } else if (choice % 3 == 1) {
            log_ << "exit\n";
            world_.Exit();
        } else {
            log_ << "close\n";
            world_.Close();
        }
    }

    void MaybeKillDuring(const std::string& what) {
        log_ << what;
        if (Chance(15)) {
            const int at = Pick(1, 30);
            world_.KillAtChange(at);
            log_ << " (kill at change " << at << ")";
        }
        log_ << "\n";
    }

    void ChangeUserFiles() {
        log_ << "user changes own files\n";
        const std::string autoexec = std::string(RunWorld::kInstallDir) + "autoexec.cfg";
        if (world_.fake.files.FileExists(autoexec)) {
            world_.RemoveUserFile(autoexec);
        } else {
            world_.AddUserAutoexec();
        }
        if (Chance(50)) {
            world_.AddUserScreenShots(Pick(0, 3));
        }
        reference_ = world_.GameFolders();
    }

    std::string Describe(const RunRequest& r) {
        std::ostringstream out;
        out << "run mode=" << static_cast<int>(r.mode) << " rows=";
        for (bool row : r.rows)
            out << row;
        out << " custom=" << r.customSize << r.customWidth << " q=" << r.qualityLevel
            << " demo=" << r.demoItem << "/" << r.cpuDemoItem << " level=" << r.levelName
            << " runs=" << r.runsVga << "/" << r.runsCpu << " random=" << r.randomExe
            << " shot=" << r.screenshot << " cfg=" << r.useCustomConfig << r.customConfigFound
            << " fail=" << world_.fake.processes.failStart;
        return out.str();
    }

    std::string Check(bool wayOut) {
        if (auto lost = world_.LostUserFiles(); !lost.empty()) {
            return "user file lost: " + lost.front();
        }
        if (!world_.fake.dialogs.confirms.empty()) {
            return "the user was asked about autoexec.cfg";
        }
        if (!world_.staleLogsAtStart.empty()) {
            return "the game started with an old log: " + world_.staleLogsAtStart.front();
        }
        const bool pending = world_.fake.files.FileExists(std::string(RunWorld::kProgramFolder) +
                                                          "RunInProgress.dat");
        const bool marked = world_.Stored("NoErrorWarning") == "1";
        if (pending != marked && world_.ProgramRunning()) {
            return std::string("NoErrorWarning says ") + (marked ? "1" : "not 1") +
                   " while the journal " + (pending ? "exists" : "does not");
        }
        if (!wayOut) {
            return "";
        }
        if (pending) {
            return "a way out left the journal";
        }
        return CompareWithReference();
    }

    // The folders as before; a ScreenShots folder the game made where the user
    // had none may stay, with what a killed run's game saved into it.
    std::string CompareWithReference() {
        auto now = world_.GameFolders();
        const std::string shots = ToLower(std::string(RunWorld::kUserFolder) + "ScreenShots\\");
        const std::string levels = ToLower(std::string(RunWorld::kInstallDir) + "Game\\Levels\\");
        if (!reference_.count(shots)) {
            for (auto it = now.begin(); it != now.end();) {
                const bool gameMade = it->first.rfind(shots, 0) == 0 &&
                                      (it->first == shots || it->second == "game-shot");
                it = gameMade ? now.erase(it) : std::next(it);
            }
        }
        for (const auto& [path, bytes] : reference_) {
            // A demo log the user kept goes when a run of that demo starts.
            if (path.rfind(levels, 0) == 0 && !now.count(path)) {
                continue;
            }
            auto it = now.find(path);
            if (it == now.end()) {
                return "missing after a way out: " + path;
            }
            if (it->second != bytes) {
                return "changed after a way out: " + path + " holds '" + it->second + "'";
            }
        }
        for (const auto& [path, bytes] : now) {
            if (!reference_.count(path)) {
                return "left behind after a way out: " + path + " holding '" + bytes + "'";
            }
        }
        return "";
    }

    static std::string ToLower(std::string text) {
        for (auto& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    }

    std::mt19937 rng_;
    RunWorld world_;
    std::map<std::string, std::string> reference_;
    std::ostringstream log_;
};

TEST(RunSequence, RandomWalksPutEverythingBackAndLoseNothing) {
    std::uint32_t first = 1;
    int walks = 2000;
    if (const char* seed = std::getenv("FW_WALK_SEED")) {
        first = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
        walks = 1;
    }
    for (int i = 0; i < walks; ++i) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
        Walk walk(seed);
        const std::string broken = walk.Run(40);
        ASSERT_EQ(broken, "") << "walk seed " << seed << " (replay: FW_WALK_SEED=" << seed << ")";
    }
}

}  // namespace
}  // namespace fw::testing
