/*
 * Shows the sharing settings and the saved results, and uploads the ticked results to a hub.
 * Setting edits go straight to service_, and loading_ mutes the handlers while the window fills
 * its own fields. An upload asks for consent unless service_ already has it, marks its lines as
 * sending and runs the job prepared by service_ through beside_.run. The report is posted back to
 * TakeReport, which matches outcomes to lines by name and order. uploading_ blocks a second upload
 * and keeps the list when the window activates again. OnViewSync, when set, hears of each change.
 */
#include "app/form_share.h"

#include <memory>
#include <optional>

#include "common/utf8.h"

namespace fw {
namespace {

// Not the window's own title, so that the question and the window are told apart.
constexpr const char* kShareTitle = "Sharing results";

}  // namespace

std::string TokenShownText(const ShareSettingsShown& shown) {
    if (!shown.hasToken) {
        return "No token stored";
    }
    // An empty hint gives plain "Stored"; otherwise the hint follows "Stored: ".
    return shown.tokenHint.empty() ? std::string("Stored") : "Stored: " + shown.tokenHint;
}

std::string OutcomeText(const ShareLineOutcome& outcome) {
    switch (outcome.kind) {
        case ShareOutcomeKind::Stored:
            return "Stored";
        case ShareOutcomeKind::AlreadyStored:
            return "Already on the hub";
        case ShareOutcomeKind::Queued:
            return "Waiting in the outbox: " + outcome.reason;
        case ShareOutcomeKind::TokenRefused:
            return "Token refused: " + outcome.reason;
        case ShareOutcomeKind::ResultRefused:
            return "Refused by the hub: " + outcome.reason;
        // NotSent, and any kind outside the listed cases, falls through to "Not sent: " plus the
        // reason.
        case ShareOutcomeKind::NotSent:
            break;
    }
    return "Not sent: " + outcome.reason;
}

void ShareForm::Sync() {
    if (OnViewSync) {
        OnViewSync();
    }
}

void ShareForm::WireEvents() {
    // Handlers are assigned on the first activation only.
    if (wired_) {
        return;
    }
    wired_ = true;
    HubEdit.OnChange = [this] { HubEditChange(); };
    HubEdit.OnExit = [this] { HubEditExit(); };
    TokenEdit.OnExit = [this] { TokenEditExit(); };
    UploadAfterRunBox.OnClick = [this] { UploadAfterRunBoxClick(); };
    IncludeNoteBox.OnClick = [this] { IncludeNoteBoxClick(); };
    UploadButton.OnClick = [this] { UploadButtonClick(); };
}

void ShareForm::ShowSettings(const ShareSettingsShown& shown) {
    // loading_ stays set while the fields are filled, so their change events do not write back to
    // the service. The token field always starts empty.
    loading_ = true;
    HubEdit.SetText(shown.hubAddress);
    TokenEdit.SetText("");
    TokenLabel.SetCaption(TokenShownText(shown));
    UploadAfterRunBox.SetChecked(shown.uploadAfterRun);
    IncludeNoteBox.SetChecked(shown.includeNote);
    loading_ = false;
}

void ShareForm::FormActivate() {
    WireEvents();
    ShowSettings(service_.Settings());
    // While an upload runs its lines stay, so that their outcomes land.
    if (Uploading()) {
        Sync();
        return;
    }
    // With no upload running, the list is rebuilt from the folder's files, and earlier ticks are
    // lost.
    ResultList.clear();
    const std::string folder = resultsFolder_();
    const std::vector<std::string> names = platform_.files.ListFiles(folder);
    const auto read = [&](const std::string& name) {
        return platform_.files.ReadFile(folder + name);
    };
    for (ResultListEntry& entry : ListResults(names, read)) {
        ShareLine line;
        line.entry = std::move(entry);
        ResultList.push_back(std::move(line));
    }
    MessageLabel.SetCaption(ResultList.empty() ? "There are no saved results in " + folder + " yet."
                                               : std::string());
    UploadButton.SetEnabled(true);
    Sync();
}

void ShareForm::SetLineChecked(int line, bool checked) {
    if (line >= 0 && line < static_cast<int>(ResultList.size())) {
        ResultList[static_cast<std::size_t>(line)].checked = checked;
    }
}

// Every address that parses is stored as it is typed, so that a value is kept
// the moment it changes; what is not (yet) an address waits for the field to
// be left.
void ShareForm::HubEditChange() {
    if (loading_) {
        return;
    }
    // SetHubAddress returns a reason only when it refuses. On success the message is cleared; a
    // refusal stays silent until the field is left.
    if (!service_.SetHubAddress(HubEdit.Text())) {
        MessageLabel.SetCaption("");
    }
}

void ShareForm::HubEditExit() {
    if (loading_) {
        return;
    }
    if (const std::optional<std::string> refused = service_.SetHubAddress(HubEdit.Text())) {
        // The address that stays is read back from the service, not from the field.
        const std::string stored = service_.Settings().hubAddress;
        MessageLabel.SetCaption(
            "The hub's address was refused: " + *refused +
            (stored.empty() ? std::string(" No hub is set.") : " The hub stays " + stored + "."));
    }
}

void ShareForm::TokenEditExit() {
    if (loading_ || TokenEdit.Text().empty()) {
        return;
    }
    // The field never keeps the token: stored or refused, it is emptied.
    const std::string typed = TokenEdit.Text();
    // loading_ stops the clearing from being treated as an edit.
    loading_ = true;
    TokenEdit.SetText("");
    loading_ = false;
    if (const std::optional<std::string> refused = service_.SetToken(typed)) {
        MessageLabel.SetCaption("The rig token was not stored: " + *refused);
        return;
    }
    // The label is refreshed from the service's settings, not from the typed text.
    TokenLabel.SetCaption(TokenShownText(service_.Settings()));
    MessageLabel.SetCaption("The rig token is stored.");
}

void ShareForm::UploadAfterRunBoxClick() {
    if (!loading_) {
        service_.SetUploadAfterRun(UploadAfterRunBox.Checked());
    }
}

void ShareForm::IncludeNoteBoxClick() {
    if (!loading_) {
        service_.SetIncludeNote(IncludeNoteBox.Checked());
    }
}

bool ShareForm::AskConsent(const std::string& hub, const std::vector<std::string>& names) {
    if (service_.HasConsent()) {
        return true;
    }
    const std::string folder = resultsFolder_();
    std::optional<std::string> payload;
    for (const std::string& name : names) {
        // The loop stops at the first file that yields a payload.
        if ((payload = service_.Payload(folder + name))) {
            break;
        }
    }
    if (!payload) {
        // Nothing readable to show: the uploads only report their files.
        return true;
    }
    std::string text = "Nothing has been sent to " + hub +
                       " yet. This is exactly what an upload sends for the result of " +
                       names.front() + ":\r\n\r\n" + Cp1252FromUtf8(*payload) + "\r\n\r\n";
    if (names.size() > 1) {
        text += "The other ticked results are sent in the same form. ";
    }
    text += "Send results to this hub? The answer is kept for this hub.";
    if (!platform_.dialogs.Confirm(kShareTitle, text)) {
        return false;
    }
    // Consent is recorded only after a yes.
    service_.GiveConsent();
    return true;
}

void ShareForm::UploadButtonClick() {
    if (Uploading()) {
        return;
    }
    std::vector<std::string> names;
    for (const ShareLine& line : ResultList) {
        if (line.checked) {
            names.push_back(line.entry.fileName);
        }
    }
    if (names.empty()) {
        MessageLabel.SetCaption("Tick the results to upload first.");
        Sync();
        return;
    }
    const std::string hub = service_.Settings().hubAddress;
    if (hub.empty()) {
        MessageLabel.SetCaption("Enter the hub's address first.");
        Sync();
        return;
    }
    // The question is modal to the main window only: no second upload
    // starts from this window while it is asked.
    UploadButton.SetEnabled(false);
    const bool agreed = AskConsent(hub, names);
    UploadButton.SetEnabled(true);
    if (!agreed) {
        MessageLabel.SetCaption("Nothing was sent.");
        Sync();
        return;
    }

    const std::string folder = resultsFolder_();
    std::vector<std::string> paths;
    for (ShareLine& line : ResultList) {
        if (line.checked) {
            // Marked lines lose their old page address. TakeReport later finds them by the sending
            // flag.
            line.sending = true;
            line.outcome = "Sending...";
            line.pageAddress.clear();
            paths.push_back(folder + line.entry.fileName);
        }
    }
    // The job is prepared on the window's thread; only running it happens off that thread.
    std::function<ShareReport()> job = service_.PrepareUpload(paths);
    uploading_ = true;
    UploadButton.SetEnabled(false);
    MessageLabel.SetCaption("Uploading " + std::to_string(names.size()) + " result" +
                            (names.size() == 1 ? "" : "s") + "...");
    Sync();

    // The window's thread only hands the job over and takes its report back.
    beside_.run([this, names, job = std::move(job), post = beside_.post] {
        ShareReport report;
        try {
            report = job();
        } catch (const std::exception& error) {
            report.status = std::string("The upload failed: ") + error.what();
        }
        // names and report are copied into the posted callback, so nothing refers to the worker's
        // locals.
        post([this, names, report = std::move(report)] { TakeReport(names, report); });
    });
}

void ShareForm::TakeReport(const std::vector<std::string>& names, const ShareReport& report) {
    service_.Settle(report);
    // Report lines are matched to names by index, and each name settles the first line still
    // sending with that file name. For example, names a and b with one report line: a gets its
    // outcome and b's is cleared.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        for (ShareLine& line : ResultList) {
            if (line.sending && line.entry.fileName == name) {
                line.sending = false;
                if (i < report.lines.size()) {
                    line.outcome = OutcomeText(report.lines[i]);
                    line.pageAddress = report.lines[i].pageAddress;
                } else {
                    line.outcome.clear();
                }
                break;
            }
        }
    }
    uploading_ = false;
    UploadButton.SetEnabled(true);
    MessageLabel.SetCaption(report.status);
    Sync();
}

// A line out of range, or one with no page address, opens nothing.
void ShareForm::OpenPage(int line) {
    if (line < 0 || line >= static_cast<int>(ResultList.size())) {
        return;
    }
    const std::string& address = ResultList[static_cast<std::size_t>(line)].pageAddress;
    if (!address.empty()) {
        platform_.shell.Open(address);
    }
}

void ShareForm::CloseButtonClick() {
    if (Close) {
        Close();
    }
}

}  // namespace fw
