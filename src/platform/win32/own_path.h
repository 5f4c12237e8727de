#pragma once
// Where the running program's file is.
#include <string>

namespace fw::win32 {

// The full path of the program's own file; empty when the system cannot say.
// Paths beyond MAX_PATH are read whole.
std::wstring OwnProgramPath();

// The folder of the program's own file with its trailing backslash; empty when
// the system cannot say.
std::wstring OwnProgramFolder();

}  // namespace fw::win32
