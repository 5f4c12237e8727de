#pragma once
// One benchmark run: every selected resolution of a request in turn, each one
// game process, the end of which drives the next step. Everything runs on the
// user-interface thread; the run reads its options from the request only.
#include <optional>
#include <string>
#include <vector>

#include "bench/resolution_catalogue.h"
#include "bench/run_state.h"
#include "common/trace_log.h"
#include "game/game_files.h"
#include "game/game_install.h"
#include "platform/canvas.h"
#include "platform/platform.h"
#include "results/chart.h"
#include "results/result_record.h"
#include "run/demo_log_start.h"
#include "run/late_run_values.h"
#include "run/run_request.h"
#include "run/run_view.h"
#include "run/window_bounds.h"
#include "settings/settings_store.h"

namespace fw {

// What a run works with besides its request.
struct RunServices {
    Platform& platform;
    SettingsStore& store;
    const GameInstall& install;
    GameFiles& gameFiles;
    TraceLog& trace;
    SurfaceFactory& surfaces;
};

class BenchmarkRun {
public:
    BenchmarkRun(const RunServices& services, RunView& view);
    BenchmarkRun(const BenchmarkRun&) = delete;
    BenchmarkRun& operator=(const BenchmarkRun&) = delete;

    // The run button: checks the request, puts back what an earlier run left
    // aside, then prepares and starts the run. The late values start as the
    // request's own unless given.
    void Start(const RunRequest& request);
    void Start(const RunRequest& request, const LateRunValues& late);

    // The screenshot box, the frame or the note changed while a run goes on.
    void TellLateValues(const LateRunValues& late) { late_ = late; }

    // The game process ended (its exit code is not looked at).
    void cpTerminate(unsigned long exitCode);

    // Ends the run after the game process under way, with the files put back
    // and no report; nothing happens when no run goes on.
    void RequestStop();

    // Exit and closing the window put the game's files back, unless a game
    // still runs and uses them: then the journal stays for the next start.
    // Returns what could not be put back (empty when everything is back).
    std::vector<std::string> PutBackOnLeaving();

    // How the last run ended; None while one goes on or before the first.
    RunEnd LastEnd() const { return lastEnd_; }
    const RunState& State() const { return state_; }
    // The resolutions of the last run whose results were read, in order.
    const std::vector<ResolutionOutcome>& Outcomes() const { return outcomes_; }
    // What the finish of the last run could not do, one sentence each naming
    // the files: a report, chart, JSON or CSV not saved, game files not put
    // back. Empty when every file is where it belongs.
    const std::vector<std::string>& FinishProblems() const { return finishProblems_; }

private:
    bool Validate();
    void PrepareBenchmark();
    void BeginBenchmark();
    void LaunchFrom(int position);
    void LaunchResolution(const ResolutionEntry& entry);
    void HandleGameExit();
    void CollectResults();
    void FinishRun();
    bool WriteQualityConfig();
    void SelectDemo();
    bool WriteAutoexec();
    // The record learns the run's options and facts once the run has worked
    // them out; the report, chart, result files and screenshot notes are
    // drawn from it.
    void RecordRunOptions();
    // The report page and its chart image; false when the page could not be saved.
    bool WriteReport(const std::string& reportPath, bool chartImageSaved);
    // The JSON and CSV beside the report, the result named by a new identifier
    // (only a finished run gets one); the paths of those that could not be written.
    std::vector<std::string> WriteResultFiles(const std::string& folder);
    void MoveScreenshot(const std::string& runTag);
    void AbortRun(const std::string& message, RunEnd end = RunEnd::Aborted);
    // A game file could not be set aside: the run stops with what it did put back.
    void AbortNotSetAside();
    std::string ChooseExeName();
    void EndRunControls(RunEnd end);
    void Ended(RunEnd end);
    std::string DemoLogPath() const;
    std::optional<ResolutionEntry> EntryFor(const std::string& tag) const;
    bool IsVista();

    Platform& platform_;
    SettingsStore& store_;
    const GameInstall& install_;
    GameFiles& gameFiles_;
    TraceLog& trace_;
    SurfaceFactory& surfaces_;
    RunView& view_;

    RunRequest request_;
    RunState state_;
    // The window's rectangle before the game changed the display.
    WindowBounds savedBounds_;
    // Kept from run to run: the chart's width for a run of more than five
    // resolutions is the one it last had.
    ResultsChart chart_;
    ResultRecord record_;
    LateRunValues late_;
    DemoLogStart demoLog_;
    // The custom configuration's lines were read and go to the game this run.
    bool customConfigUsed_ = false;
    bool gameRunning_ = false;
    bool stopRequested_ = false;
    // When the game was last seen ending (the clock's ticks): its files get
    // their settling time from then.
    std::uint32_t gameEndedAt_ = 0;
    RunEnd lastEnd_ = RunEnd::None;
    std::vector<ResolutionOutcome> outcomes_;
    std::vector<std::string> finishProblems_;
};

}  // namespace fw
