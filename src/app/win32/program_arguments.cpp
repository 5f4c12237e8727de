/*
 * Turns the process command line into Windows-1252 strings, and turns paths into full paths
 * against the current folder.
 */
#include "app/win32/program_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "common/text.h"
#include "platform/win32/handles.h"
#include "platform/win32/path_text.h"

namespace fw::win32 {

std::vector<std::string> ProgramArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    // Element 0 is the program's own name and is skipped. If splitting fails, the list comes back
    // empty.
    const UniqueLocalMemory<LPWSTR*> words(::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (!words) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(UsablePathText(words.Get()[i]));
    }
    return arguments;
}

std::string FullPath(const std::string& path) {
    const std::wstring wide = WideFromCp1252(path);
    // Called first with no buffer, it returns the size needed, terminator included. On failure the
    // path is returned as given.
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // A length at least as large as the buffer means the path needs more room than measured, so
    // the input is kept.
    if (length == 0 || length >= size) {
        return path;
    }
    full.resize(length);
    return UsablePathText(full);
}

}  // namespace fw::win32
