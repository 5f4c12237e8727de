#pragma once
// Modal dialogs owned by the main window. The folder browser needs COM, which
// the program's entry initialises on the user-interface thread.
#include <windows.h>

#include "platform/dialogs.h"

namespace fw::win32 {

// Where task dialogs come from. The program always takes the system's where
// the system has them; the Windows checks take the program's own to reach, on
// any system, what Windows XP users see.
enum class TaskDialogSource { SystemWhereAvailable, ProgramOwn };

class Win32Dialogs : public Dialogs {
public:
    explicit Win32Dialogs(TaskDialogSource source = TaskDialogSource::SystemWhereAvailable)
        : source_(source) {}

    // The window the dialogs belong to; none until the main window exists.
    void SetOwner(HWND owner);

    TaskDialogResult ShowTaskDialog(const TaskDialogRequest& request) override;
    bool Confirm(const std::string& title, const std::string& text) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder(const std::string& title) override;
    void ShowError(const std::string& title, const std::string& text) override;

private:
    TaskDialogSource source_;
    HWND owner_ = nullptr;
};

}  // namespace fw::win32
