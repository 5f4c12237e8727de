#pragma once
// What a run shows while it goes. The run only tells its view; the values it
// looks at late come to it (see LateRunValues).
#include <optional>
#include <string>

#include "results/demo_log.h"
#include "results/run_statistics.h"
#include "run/window_bounds.h"

namespace fw {

// How a run ended. Refused: before anything changed; Stopped: on request,
// after a game process, with the files put back.
enum class RunEnd { None, Finished, Aborted, Refused, LaunchFailed, Stopped };

// One resolution whose results were read: the chart's figures (the first
// counted run), none when the log held no counted run, and the statistics
// of every counted run's average.
struct ResolutionOutcome {
    std::string tag;
    std::string sizeText;
    std::string title;
    std::optional<RunScores> scores;
    RunStatistics statistics;
};

class RunView {
public:
    virtual ~RunView() = default;

    // One line under the options; "" empties it.
    virtual void ShowMessage(const std::string& text) = 0;
    // The warning dialog, which waits for the user.
    virtual void ShowWarning(const std::string& instruction, const std::string& content) = 0;
    virtual void SetRunButtonEnabled(bool enabled) = 0;
    // The progress panel over the options: first while the run prepares,
    // then while the game runs with the resolution under way.
    virtual void ShowPreparing(const std::string& text) = 0;
    virtual void ShowRunning(const std::string& text) = 0;
    virtual void ShowResolution(const std::string& statusText) = 0;
    virtual void HideProgress() = 0;
    virtual void Repaint() = 0;
    // The window's normal rectangle, kept while the game changes the display.
    virtual WindowBounds NormalBounds() = 0;
    virtual void SetNormalBounds(const WindowBounds& bounds) = 0;
    // The renderer the run decided on, shown in its list.
    virtual void ShowRenderer(int item) = 0;
    // The diagnostic trace has new lines.
    virtual void TraceChanged() = 0;

    // A resolution's results were read; the run ended (every way).
    virtual void ResolutionDone(const ResolutionOutcome&) {}
    virtual void RunEnded(RunEnd) {}
};

}  // namespace fw
