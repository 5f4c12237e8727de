/*
 * Each call is passed through to the wrapped window, with what an unattended run adds. Non-empty
 * messages and all warnings are kept as the last message and handed to OnLog. Warnings go to the
 * message line instead of a dialog. The resolution status gains an "N of M" count taken from the
 * request. Each finished resolution and each run end reaches the session's callbacks after the
 * window has handled it.
 */
#include "app/unattended_run_view.h"

#include "app/unattended_dialogs.h"
#include "bench/resolution_catalogue.h"

namespace fw {

void UnattendedRunView::ShowMessage(const std::string& text) {
    window_.ShowMessage(text);
    // An empty text clears the window's line but keeps the last message, so an earlier reason is
    // not overwritten.
    if (!text.empty()) {
        lastMessage_ = text;
        if (OnLog) {
            OnLog(text);
        }
    }
}

void UnattendedRunView::ShowWarning(const std::string& instruction, const std::string& content) {
    // Nobody is there to close a dialog: the warning goes to the log and the
    // message line instead.
    lastMessage_ = DialogText(instruction, content);
    window_.ShowMessage(lastMessage_);
    if (OnLog) {
        OnLog(lastMessage_);
    }
}

void UnattendedRunView::SetRequest(const RunRequest& request) {
    // Counted afresh for each request: each ticked row is one resolution and an eligible custom
    // size one more, so two ticked rows plus a custom size give 3.
    resolution_ = 0;
    resolutions_ = 0;
    for (bool ticked : request.rows) {
        resolutions_ += ticked ? 1 : 0;
    }
    if (IsCustomEligible(request.customSize, request.customWidth, request.customHeight)) {
        ++resolutions_;
    }
}

void UnattendedRunView::ShowRunning(const std::string& text) {
    // A place set by SetPlace replaces the window's own text for every running status until it is
    // emptied again.
    window_.ShowRunning(place_.empty() ? text : place_);
}

void UnattendedRunView::ShowResolution(const std::string& statusText) {
    // The counter rises for every status text, including texts without the head, which go to the
    // window unchanged.
    ++resolution_;
    // "Resolution: 1024 x 768..." becomes "Resolution 2 of 4: 1024 x 768...".
    constexpr std::string_view kHead = "Resolution: ";
    std::string text = statusText;
    if (text.compare(0, kHead.size(), kHead) == 0) {
        text = "Resolution " + std::to_string(resolution_) + " of " + std::to_string(resolutions_) +
               ": " + text.substr(kHead.size());
    }
    window_.ShowResolution(text);
}

void UnattendedRunView::ResolutionDone(const ResolutionOutcome& outcome) {
    window_.ResolutionDone(outcome);
    if (OnResolutionDone) {
        OnResolutionDone(outcome);
    }
}

void UnattendedRunView::RunEnded(RunEnd end) {
    window_.RunEnded(end);
    if (OnRunEnded) {
        OnRunEnded(end);
    }
}

}  // namespace fw
