#pragma once
// A whole machine for run tests without a window: the game's installation and
// the user's game folder on the fake file system, a fake game that plays what
// its command line asks, the program's run and game files, and checks of what
// a run must never do to the user's files.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/trace_log.h"
#include "fakes/fake_platform.h"
#include "fakes/recording_surfaces.h"
#include "game/game_files.h"
#include "game/game_install.h"
#include "run/benchmark_run.h"
#include "run/late_run_values.h"
#include "run/run_request.h"
#include "run/run_view.h"
#include "settings/settings_store.h"

namespace fw::testing {

// The window as a run test sees it: what was shown, and the values the run
// looks at late.
class RecordingRunView : public RunView {
public:
    std::string message;
    std::vector<std::string> warnings;
    bool runButtonEnabled = true;
    bool progressShown = false;
    int rendererItem = -1;
    bool screenshotBox = false;
    std::string frameText = "1";
    std::string note;
    WindowBounds bounds{553, 473, 100, 80};
    int boundsMoves = 0;
    // Called each time the run tells the trace box it has new lines.
    std::function<void()> onTraceChanged;
    std::vector<RunEnd> ends;
    std::vector<std::string> resolutionsDone;

    void ShowMessage(const std::string& text) override { message = text; }
    void ShowWarning(const std::string& instruction, const std::string&) override {
        warnings.push_back(instruction);
    }
    void SetRunButtonEnabled(bool enabled) override { runButtonEnabled = enabled; }
    void ShowPreparing(const std::string&) override { progressShown = true; }
    void ShowRunning(const std::string&) override {}
    void ShowResolution(const std::string&) override {}
    void HideProgress() override { progressShown = false; }
    void Repaint() override {}
    WindowBounds NormalBounds() override { return bounds; }
    void SetNormalBounds(const WindowBounds& b) override {
        bounds = b;
        ++boundsMoves;
    }
    void ShowRenderer(int item) override { rendererItem = item; }
    void TraceChanged() override {
        if (onTraceChanged) {
            onTraceChanged();
        }
    }
    void ResolutionDone(const ResolutionOutcome& outcome) override {
        resolutionsDone.push_back(outcome.tag);
    }
    void RunEnded(RunEnd end) override { ends.push_back(end); }

    // The screenshot box, frame and note as the window shows them: the run
    // hears of them at the click and before each game's end.
    LateRunValues Late() const { return LateRunValues{screenshotBox, frameText, note}; }
};

// How the fake game ends a process.
enum class GameOutcome { Plays, NoLog, ShortLog, Malformed, Crash };

// Thrown from a file-system or registry step to stop the program there.
struct Killed {};

class RunWorld {
public:
    static constexpr const char* kInstallDir = "C:\\Games\\Crysis\\";
    static constexpr const char* kProgramFolder = "C:\\Program Files\\Brimvale\\Framewright\\";
    static constexpr const char* kUserFolder = "C:\\Users\\Ann\\Documents\\My Games\\Crysis\\";

    RunWorld();

    // The user's own files; each holds bytes found nowhere else.
    void AddUserAutoexec() { AddUserFile(std::string(kInstallDir) + "autoexec.cfg"); }
    void AddUserCVarGroups();
    void AddUserScreenShots(int pictures);
    void AddUserGameConfig() { AddUserFile(std::string(kUserFolder) + "game.cfg"); }
    void AddUserDemoConfigs();
    void AddOldDemoLog(const std::string& level, const std::string& demo);
    // The user's own files under every name a run sets something aside as:
    // "gameold.cfg", "autoexec_old.cfg", "CVarGroupsold\", the four demo
    // configuration files' "...old.cfg" and "ScreenShotsold\".
    void AddUserFilesUnderAsideNames();
    void AddUserFile(const std::string& path);
    // The user deletes a file of their own.
    void RemoveUserFile(const std::string& path);

    // A request that runs: the 1024 row, the built-in demo (or the ice demo),
    // quality "High", one run.
    RunRequest Request(BenchMode mode = BenchMode::Vga) const;

    // The program: a fresh start with the start-up repair, a click, the Exit
    // button, closing the window, and being killed (everything in memory lost).
    void StartProgram();
    void Click(const RunRequest& request);
    void Exit();
    void Close();
    void Kill();
    bool ProgramRunning() const { return run_ != nullptr; }
    BenchmarkRun& Run() { return *run_; }
    GameFiles& Files() { return *gameFiles_; }
    const TraceLog& Trace() const { return *trace_; }

    // The game: ends its process the given way after writing what that way
    // writes. A killed program hears nothing of it.
    bool GameRunning() const { return static_cast<bool>(fake.processes.pending); }
    void GameEnds(GameOutcome outcome);
    // On 64-bit Windows: the started process ends at once and hands the game
    // over to "Crysis64.exe", which plays and writes its log while the
    // program looks for it `looks` times. `killed`: the program is killed
    // while it waits, as the game ends.
    void GameHandsOver(GameOutcome outcome, int looks, bool killed = false);
    // Stops the program at the n-th file-system or registry change from now.
    void KillAtChange(int n);
    void NoKill();

    // The game's and the user's folders, without what a run leaves on
    // purpose: the program's CVarGroups where the game had none, copied demo
    // files, the game's Game.log and a ScreenShots folder the game made.
    std::map<std::string, std::string> GameFolders() const;
    // The user's bytes (files added by AddUserFile) no longer found anywhere.
    std::vector<std::string> LostUserFiles() const;
    std::optional<std::string> Stored(const std::string& name) const;

    FakePlatform fake;
    Platform platform = fake.Bundle();
    GameInstall install;
    RecordingRunView view;
    // A game start that found a log of its demo from before: the log would be
    // read with the old results in it.
    std::vector<std::string> staleLogsAtStart;

private:
    void PlayGame(GameOutcome outcome, const std::string& commandLine);
    void LeaveProgram();

    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<TraceLog> trace_;
    std::unique_ptr<GameFiles> gameFiles_;
    std::unique_ptr<BenchmarkRun> run_;
    BlankSurfaceFactory surfaces_;
    std::set<std::string> userBytes_;
    std::set<std::string> gameHadFolders_;
    int userFileCount_ = 0;
    int changesUntilKill_ = -1;
};

}  // namespace fw::testing
