#pragma once
// "--own-task-dialog update|warning": shows the program's own task dialog (the
// one Windows XP users get) with the texts of an update outcome or of a start-up
// warning, for the end-to-end tests to answer through the UI driver; then
// prints "verification: checked" or "verification: unchecked".
#include <string>

namespace fw::check {

// The exit code: 0, or 2 for an unknown kind.
int ShowOwnTaskDialogForDriver(const std::wstring& kind);

}  // namespace fw::check
