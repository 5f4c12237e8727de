#pragma once
// The dialogs of an unattended run or plan: nobody is there to answer, so
// every dialog becomes a line of the run's log and gets the answer that
// changes nothing (the leftover autoexec.cfg is kept, no file is chosen).
#include <functional>
#include <string>

#include "platform/dialogs.h"

namespace fw {

class UnattendedDialogs : public Dialogs {
public:
    using LogLine = std::function<void(const std::string& line)>;
    explicit UnattendedDialogs(LogLine log) : log_(std::move(log)) {}

    TaskDialogResult ShowTaskDialog(const TaskDialogRequest& request) override;
    bool Confirm(const std::string& title, const std::string& text) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder(const std::string& title) override;
    void ShowError(const std::string& title, const std::string& text) override;

private:
    void Log(const std::string& line);

    LogLine log_;
};

// "Instruction: content", or either alone when the other is empty.
std::string DialogText(const std::string& instruction, const std::string& content);

}  // namespace fw
