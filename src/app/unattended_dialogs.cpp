/*
 * Implements Dialogs for unattended runs: each dialog writes one log line through the optional
 * callback and returns the answer that changes nothing.
 */
#include "app/unattended_dialogs.h"

namespace fw {

std::string DialogText(const std::string& instruction, const std::string& content) {
    if (instruction.empty()) {
        return content;
    }
    if (content.empty()) {
        return instruction;
    }
    // A trailing !, ., ? or : already ends the instruction, so only a space joins: "Stopped." and
    // "Retry" give "Stopped. Retry", while "Stopped" gives "Stopped: Retry".
    const char last = instruction.back();
    const bool ended = last == '!' || last == '.' || last == '?' || last == ':';
    return instruction + (ended ? " " : ": ") + content;
}

void UnattendedDialogs::Log(const std::string& line) {
    // Without a callback the line is dropped.
    if (log_) {
        log_(line);
    }
}

TaskDialogResult UnattendedDialogs::ShowTaskDialog(const TaskDialogRequest& request) {
    Log(request.title + ": " + DialogText(request.instruction, request.content));
    // Returns a value-initialised result, whatever choices the request offered.
    return {};
}

bool UnattendedDialogs::Confirm(const std::string& title, const std::string& text) {
    // "No" keeps what is there: an unattended start deletes nothing of the user's.
    Log(title + ": " + text + " Answered No: the file is kept.");
    return false;
}

std::optional<std::string> UnattendedDialogs::OpenFile(const FileDialogRequest& request) {
    Log(request.title + ": no file is chosen in an unattended run.");
    return std::nullopt;
}

std::optional<std::string> UnattendedDialogs::BrowseFolder(const std::string& title) {
    Log(title + ": no folder is chosen in an unattended run.");
    return std::nullopt;
}

void UnattendedDialogs::ShowError(const std::string& title, const std::string& text) {
    Log(title + ": " + text);
}

}  // namespace fw
