#pragma once
// The program's command line as the arguments after its name.
#include <string>
#include <vector>

namespace fw::win32 {

// Split the way Windows splits a command line; each argument as Windows-1252
// text (a path outside it in its short form, which still opens).
std::vector<std::string> ProgramArguments();

// A path named on the command line as a full path, so that a plan's journal
// and summary are found again from any current folder.
std::string FullPath(const std::string& path);

}  // namespace fw::win32
