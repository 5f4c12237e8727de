#pragma once
// The run's view during an unattended run or plan: the window still shows
// the run, but warnings become lines of the run's log instead of dialogs that
// wait, and the session hears of every resolution and end.
#include <functional>
#include <string>

#include "run/run_request.h"
#include "run/run_view.h"

namespace fw {

class UnattendedRunView : public RunView {
public:
    // `window` shows the run; it must outlive this view.
    explicit UnattendedRunView(RunView& window) : window_(window) {}

    std::function<void(const std::string& line)> OnLog;
    std::function<void(const ResolutionOutcome&)> OnResolutionDone;
    std::function<void(RunEnd)> OnRunEnded;

    // The request of the run under way: counts the resolutions afresh: the window shows "Resolution
    // 2 of 4: ...".
    void SetRequest(const RunRequest& request);
    // Shown instead of the window's "Benchmarking in progress" ("Plan entry 2
    // of 5"); empty keeps the window's text.
    void SetPlace(std::string place) { place_ = std::move(place); }
    // The last message or warning the run gave: the reason of a refusal or
    // an abort. Emptied when a run starts.
    const std::string& LastMessage() const { return lastMessage_; }
    void ClearLastMessage() { lastMessage_.clear(); }

    void ShowMessage(const std::string& text) override;
    void ShowWarning(const std::string& instruction, const std::string& content) override;
    void SetRunButtonEnabled(bool enabled) override { window_.SetRunButtonEnabled(enabled); }
    void ShowPreparing(const std::string& text) override { window_.ShowPreparing(text); }
    void ShowRunning(const std::string& text) override;
    void ShowResolution(const std::string& statusText) override;
    void HideProgress() override { window_.HideProgress(); }
    void Repaint() override { window_.Repaint(); }
    WindowBounds NormalBounds() override { return window_.NormalBounds(); }
    void SetNormalBounds(const WindowBounds& bounds) override { window_.SetNormalBounds(bounds); }
    void ShowRenderer(int item) override { window_.ShowRenderer(item); }
    void TraceChanged() override { window_.TraceChanged(); }
    void ResolutionDone(const ResolutionOutcome& outcome) override;
    void RunEnded(RunEnd end) override;

private:
    RunView& window_;
    std::string place_;
    int resolution_ = 0;
    int resolutions_ = 0;
    std::string lastMessage_;
};

}  // namespace fw
