#pragma once
// The "Share results..." window without a toolkit: the sharing settings at
// the top (hub address, rig token, upload after the run, include the note),
// the saved results below with a tick each. Upload sends the ticked results
// beside the window's thread; each line then shows its outcome and the
// address of its page on the hub, which opens in the browser on a click.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/controls.h"
#include "app/share_service.h"
#include "platform/platform.h"
#include "results/result_listing.h"

namespace fw {

// How the form gets work off the window's thread and its outcome back on it.
struct BesideTheWindow {
    // Runs `work` on a thread of its own.
    std::function<void(std::function<void()> work)> run;
    // Thread-safe: runs `work` on the window's thread, in posting order.
    std::function<void(std::function<void()> work)> post;
};

class ShareForm {
public:
    // `resultsFolder` gives the results folder (ending in "\") as the main
    // window shows it at the moment of asking.
    ShareForm(Platform& platform, ShareService& service, std::function<std::string()> resultsFolder,
              BesideTheWindow beside)
        : platform_(platform),
          service_(service),
          resultsFolder_(std::move(resultsFolder)),
          beside_(std::move(beside)) {}

    Edit HubEdit{2048};
    // Where a new token is typed; emptied once it is stored.
    Edit TokenEdit{256};
    // The stored token as it may be shown: only its last characters.
    Label TokenLabel;
    CheckBox UploadAfterRunBox{"Upload every result after the run"};
    CheckBox IncludeNoteBox{"Include the note"};
    Button UploadButton;
    // The short status line: what the last upload did, or why a value was refused.
    Label MessageLabel;

    struct ShareLine {
        ResultListEntry entry;
        bool checked = false;
        bool sending = false;
        // The outcome of the last upload of this line, and its page.
        std::string outcome;
        std::string pageAddress;
    };
    // Rebuilt at every activation, newest first (kept while an upload runs).
    std::vector<ShareLine> ResultList;

    // Set by the view: closes the window.
    std::function<void()> Close;
    // Set by the view: mirrors the list and the labels into the real window.
    std::function<void()> OnViewSync;

    void FormActivate();
    void SetLineChecked(int line, bool checked);
    void HubEditChange();
    void HubEditExit();
    void TokenEditExit();
    void UploadAfterRunBoxClick();
    void IncludeNoteBoxClick();
    void UploadButtonClick();
    // A click on a line's page address.
    void OpenPage(int line);
    void CloseButtonClick();

    bool Uploading() const { return uploading_; }

private:
    void WireEvents();
    void ShowSettings(const ShareSettingsShown& shown);
    bool AskConsent(const std::string& hub, const std::vector<std::string>& names);
    void TakeReport(const std::vector<std::string>& names, const ShareReport& report);
    void Sync();

    Platform& platform_;
    ShareService& service_;
    std::function<std::string()> resultsFolder_;
    BesideTheWindow beside_;
    bool wired_ = false;
    // While the controls are filled from the stored values nothing is saved.
    bool loading_ = false;
    bool uploading_ = false;
};

// The text shown for the stored token: a hint, never the token.
std::string TokenShownText(const ShareSettingsShown& shown);
// A line's outcome in a few words.
std::string OutcomeText(const ShareLineOutcome& outcome);

}  // namespace fw
