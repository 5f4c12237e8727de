/*
 * Fills a TaskDialogRequest for one of two kinds and shows it with the program's own dialog, owned
 * by no window. It then prints whether the verification box was checked, for the driver to read
 * from standard output.
 */
#include "own_task_dialog_mode.h"

#include <cstdio>

#include "platform/win32/dialogs_win32.h"

namespace fw::check {

int ShowOwnTaskDialogForDriver(const std::wstring& kind) {
    TaskDialogRequest request;
    if (kind == L"update") {
        request.title = "Quernmark Updater";
        request.instruction = "No update available.";
        request.content =
            "If you do not want to use the update function, please check the box below.";
        // Only the "update" kind sets verificationText, so only that dialog offers a box to check.
        request.verificationText = "Disable automatic update (not recommended)";
    } else if (kind == L"warning") {
        request.title = "Benchmark Warning";
        request.icon = DialogIcon::Warning;
        request.instruction = "Please install Crysis!";
        request.content = "The full version of Crysis is not installed.";
    } else {
        // Any other kind shows nothing.
        return 2;
    }
    // No owner: the driver finds dialogs without an enabled owner.
    win32::Win32Dialogs dialogs(win32::TaskDialogSource::ProgramOwn);
    TaskDialogResult result = dialogs.ShowTaskDialog(request);
    std::printf("verification: %s\n", result.verificationChecked ? "checked" : "unchecked");
    // Flushed so that the driver reading the output gets the line at once, even when standard
    // output is a pipe.
    std::fflush(stdout);
    return 0;
}

}  // namespace fw::check
