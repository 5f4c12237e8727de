#pragma once
// The main window's side of a benchmark run: the request built from the
// window's controls at the click, the window as the run's view, and the
// game-file put-back on Exit, on closing and at start-up.
#include <functional>

#include "app/form_main.h"
#include "game/game_files.h"
#include "platform/canvas.h"
#include "run/benchmark_run.h"
#include "run/late_run_values.h"
#include "run/run_view.h"

namespace fw {

// The window's controls as the run sees them.
class FormRunView : public RunView {
public:
    explicit FormRunView(TForm1& form) : form_(form) {}

    // Told when a run has ended, after its last game: what waits for the
    // run's end (the uploads after it) starts here.
    std::function<void(RunEnd)> OnRunEnded;

    void ShowMessage(const std::string& text) override;
    void ShowWarning(const std::string& instruction, const std::string& content) override;
    void SetRunButtonEnabled(bool enabled) override;
    void ShowPreparing(const std::string& text) override;
    void ShowRunning(const std::string& text) override;
    void ShowResolution(const std::string& statusText) override;
    void HideProgress() override;
    void Repaint() override;
    WindowBounds NormalBounds() override;
    void SetNormalBounds(const WindowBounds& bounds) override;
    void ShowRenderer(int item) override;
    void TraceChanged() override;
    void RunEnded(RunEnd end) override;

private:
    TForm1& form_;
};

// The screenshot box, the frame and the note as the window shows them now.
LateRunValues LateValuesShown(const TForm1& form);

class RunController {
public:
    // Wires itself into the window's run button, Exit, closing and start-up
    // repair. `viewInFront`, when given, is the view the run reports to
    // instead of the window's own (an unattended run's, which passes on to
    // the window what it shows); its runs keep their requests' late values.
    // Otherwise the run hears of every change to the window's late values.
    RunController(TForm1& form, SurfaceFactory& surfaces, RunView* viewInFront = nullptr);
    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    GameFiles& Files() { return gameFiles_; }
    BenchmarkRun& Run() { return run_; }
    FormRunView& WindowView() { return view_; }

private:
    TForm1& form_;
    FormRunView view_;
    GameFiles gameFiles_;
    BenchmarkRun run_;
};

}  // namespace fw
