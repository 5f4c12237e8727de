#include "app/form_share.h"

#include <memory>
#include <optional>

#include "common/utf8.h"

namespace fw {
namespace {

constexpr const char* kShareTitle = "Share results";
// The token's stand-in characters: bullets (Windows-1252 byte 95).
constexpr const char* kHiddenToken = "\x95\x95\x95\x95";

}  // namespace

std::string TokenShownText(const ShareSettingsShown& shown) {
    if (!shown.hasToken) {
        return "No token stored";
    }
    return kHiddenToken + shown.tokenEnd;
}

std::string OutcomeText(const UploadOutcome& outcome) {
    switch (outcome.kind) {
        case UploadOutcomeKind::Stored:
            return "Stored";
        case UploadOutcomeKind::Queued:
            return "Queued: " + outcome.reason;
        case UploadOutcomeKind::TokenRefused:
            return "Token refused: " + outcome.reason;
        case UploadOutcomeKind::ResultRefused:
            return "Refused by the hub: " + outcome.reason;
        case UploadOutcomeKind::NotSent:
            break;
    }
    return "Not sent: " + outcome.reason;
}

std::string UploadSummary(const std::vector<UploadOutcome>& outcomes) {
    int stored = 0, queued = 0, token = 0, refused = 0, notSent = 0;
    for (const UploadOutcome& outcome : outcomes) {
        switch (outcome.kind) {
            case UploadOutcomeKind::Stored:
                ++stored;
                break;
            case UploadOutcomeKind::Queued:
                ++queued;
                break;
            case UploadOutcomeKind::TokenRefused:
                ++token;
                break;
            case UploadOutcomeKind::ResultRefused:
                ++refused;
                break;
            case UploadOutcomeKind::NotSent:
                ++notSent;
                break;
        }
    }
    std::string text;
    const auto add = [&text](int count, const std::string& what) {
        if (count == 0) {
            return;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(count) + " " + what;
    };
    add(stored, "stored on the hub");
    add(queued, "queued (sent again later)");
    add(token, "kept: the hub refused the rig token");
    add(refused, "refused by the hub");
    add(notSent, "not sent");
    text += ".";
    // A refused token is the one thing the user has to act on.
    if (token > 0) {
        text += " Enter a new rig token; the results stay in the outbox until then.";
    }
    return text;
}

void ShareForm::Sync() {
    if (OnViewSync) {
        OnViewSync();
    }
}

void ShareForm::WireEvents() {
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
    if (!service_.SetHubAddress(HubEdit.Text())) {
        MessageLabel.SetCaption("");
    }
}

void ShareForm::HubEditExit() {
    if (loading_) {
        return;
    }
    if (const std::optional<std::string> refused = service_.SetHubAddress(HubEdit.Text())) {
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
    loading_ = true;
    TokenEdit.SetText("");
    loading_ = false;
    if (const std::optional<std::string> refused = service_.SetToken(typed)) {
        MessageLabel.SetCaption("The rig token was not stored: " + *refused);
        return;
    }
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
    if (service_.HasConsent(hub)) {
        return true;
    }
    const std::string folder = resultsFolder_();
    std::optional<std::string> payload;
    for (const std::string& name : names) {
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
    service_.GiveConsent(hub);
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
    if (!AskConsent(hub, names)) {
        MessageLabel.SetCaption("Nothing was sent.");
        Sync();
        return;
    }

    for (ShareLine& line : ResultList) {
        if (line.checked) {
            line.sending = true;
            line.outcome = "Sending...";
            line.pageAddress.clear();
        }
    }
    pending_ = static_cast<int>(names.size());
    finished_.clear();
    UploadButton.SetEnabled(false);
    MessageLabel.SetCaption("Uploading " + std::to_string(names.size()) + " result" +
                            (names.size() == 1 ? "" : "s") + "...");
    Sync();

    // The window's thread only hands over names and takes outcomes back.
    auto work = [this, names, folder = resultsFolder_(), post = beside_.post] {
        for (const std::string& name : names) {
            UploadOutcome outcome;
            try {
                outcome = service_.Upload(folder + name);
            } catch (const std::exception& error) {
                outcome = {UploadOutcomeKind::NotSent, "", error.what()};
            }
            post([this, name, outcome] { TakeOutcome(name, outcome); });
        }
    };
    beside_.run(std::move(work));
}

void ShareForm::TakeOutcome(const std::string& fileName, const UploadOutcome& outcome) {
    for (ShareLine& line : ResultList) {
        if (line.sending && line.entry.fileName == fileName) {
            line.sending = false;
            line.outcome = OutcomeText(outcome);
            line.pageAddress = outcome.pageAddress;
            break;
        }
    }
    finished_.push_back(outcome);
    if (--pending_ == 0) {
        Finish();
    }
    Sync();
}

void ShareForm::Finish() {
    UploadButton.SetEnabled(true);
    MessageLabel.SetCaption(UploadSummary(finished_));
}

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
