#include "platform/win32/own_path.h"

#include <windows.h>

namespace fw::win32 {

std::wstring OwnProgramPath() {
    // The longest path the system keeps, with room for its terminating NUL.
    constexpr std::size_t kLongest = 32768;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A full buffer means the name was cut (XP does not even end it with a NUL).
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongest) {
            return {};
        }
        path.resize(path.size() * 2);
    }
}

std::wstring OwnProgramFolder() {
    const std::wstring path = OwnProgramPath();
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace fw::win32
