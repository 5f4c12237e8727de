/*
 * Adapts the main window to the run's view interface and wires a BenchmarkRun into the window's
 * seams. FormRunView turns each view call into changes on named controls of TForm1. RunController
 * builds the GameFiles and the BenchmarkRun from the form's platform, store, install and trace,
 * then sets the window's run-button, restore and repair seams to call into them. Members are
 * initialised in declaration order, so view_ and gameFiles_ already exist when run_'s constructor
 * takes references to them. Without a view in front, the three late-value controls also tell the
 * run of every change.
 */
#include "app/run_controller.h"

namespace fw {

void FormRunView::ShowMessage(const std::string& text) {
    form_.MessageLabel.SetCaption(text);
}

void FormRunView::ShowWarning(const std::string& instruction, const std::string& content) {
    form_.ShowWarning(instruction, content);
}

void FormRunView::SetRunButtonEnabled(bool enabled) {
    form_.BenchButton.SetEnabled(enabled);
    // The game's copy must not change under a run that uses its folders.
    form_.RzToolButton2.SetEnabled(enabled);
}

void FormRunView::ShowPreparing(const std::string& text) {
    form_.Label21.SetVisible(false);
    form_.Label20.SetLeft(63);
    form_.Label20.SetFontSize(10);
    form_.Label20.SetCaption(text);
    // In debug mode the trace stays in view instead of the progress panel.
    if (!form_.DebugMode) {
        form_.Panel2.SetVisible(true);
    }
}

// Undoes ShowPreparing's layout: the caption goes back to left 75 and size 12, and the status
// label shows again.
void FormRunView::ShowRunning(const std::string& text) {
    form_.Label21.SetVisible(true);
    form_.Label20.SetFontSize(12);
    form_.Label20.SetLeft(75);
    form_.Label20.SetCaption(text);
}

void FormRunView::ShowResolution(const std::string& statusText) {
    form_.Label21.SetCaption(statusText);
    // Repaints right after setting the status so the new text is drawn at once.
    form_.host().Repaint();
}

void FormRunView::HideProgress() {
    form_.Panel2.SetVisible(false);
}

void FormRunView::Repaint() {
    form_.host().Repaint();
}

WindowBounds FormRunView::NormalBounds() {
    return form_.host().NormalBounds();
}

void FormRunView::SetNormalBounds(const WindowBounds& bounds) {
    form_.host().SetNormalBounds(bounds);
}

void FormRunView::ShowRenderer(int item) {
    form_.RendererBox.SetItemIndex(item);
}

// Copies every trace line into the debug memo on each change, replacing what it showed before.
void FormRunView::TraceChanged() {
    form_.DebugMemo.SetLines(form_.Trace.Lines());
}

LateRunValues LateValuesShown(const TForm1& form) {
    return LateRunValues{form.ScreenBox.Checked(), form.FrameEdit.Text(), form.NoteEdit.Text()};
}

namespace {

// The control's own handler first, then `also`.
void AlsoOn(std::function<void()>& event, std::function<void()> also) {
    // The lambda takes the earlier handler by move, so the control keeps its own behaviour and
    // runs `also` after it; an empty earlier handler is skipped.
    event = [first = std::move(event), also = std::move(also)] {
        if (first) {
            first();
        }
        also();
    };
}

}  // namespace

void FormRunView::RunEnded(RunEnd end) {
    // Without a listener the end is dropped.
    if (OnRunEnded) {
        OnRunEnded(end);
    }
}

RunController::RunController(TForm1& form, SurfaceFactory& surfaces, RunView* viewInFront)
    : form_(form),
      view_(form),
      gameFiles_(form.platform().files, form.platform().clock, form.Install, form.Trace,
                 form.Store),
      run_(RunServices{form.platform(), form.Store, form.Install, gameFiles_, form.Trace, surfaces},
           viewInFront != nullptr ? *viewInFront : static_cast<RunView&>(view_)) {
    // With a view in front the click passes the request alone, so the run keeps the request's late
    // values; otherwise it also gets the values shown now, and each later edit of the screenshot
    // box, frame or note reaches the run through TellLateValues.
    if (viewInFront != nullptr) {
        form_.seams.BenchButtonClick = [this] { run_.Start(form_.BuildRunRequest()); };
    } else {
        form_.seams.BenchButtonClick = [this] {
            run_.Start(form_.BuildRunRequest(), LateValuesShown(form_));
        };
        const auto tell = [this] { run_.TellLateValues(LateValuesShown(form_)); };
        AlsoOn(form_.ScreenBox.OnClick, tell);
        AlsoOn(form_.FrameEdit.OnChange, tell);
        AlsoOn(form_.NoteEdit.OnChange, tell);
    }
    form_.seams.RestoreGameFiles = [this] { run_.PutBackOnLeaving(); };
    // The start-up repair asks its questions through the platform's dialogs.
    form_.seams.RepairAtStart = [this] { gameFiles_.RepairAtStart(form_.platform().dialogs); };
}

}  // namespace fw
