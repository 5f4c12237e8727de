#pragma once
// The program's own dialog in the task dialog's place, for systems whose
// common controls have no task dialogs (Windows XP): the same title, icon,
// main instruction, content, verification check box and OK button, and the
// same answer, so that a ticked box counts there as it does in a task dialog.
#include <windows.h>

#include "platform/dialogs.h"

namespace fw::win32 {

// Modal to `owner` (may be null); returns when OK, Escape or the close box
// ends it, with the state the verification box had then.
TaskDialogResult ShowOwnTaskDialog(HWND owner, const TaskDialogRequest& request);

}  // namespace fw::win32
