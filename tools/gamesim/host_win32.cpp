/*
 * Windows versions of the host queries, plus the raw command line and starting another program.
 * Wide API results are turned into Windows-1252 text with Cp1252FromWide. A failed query gives an
 * empty path or string, or none. StartProgram passes this process's show-window request on to the
 * new process and closes its handles at once through OwnedHandle, without waiting for it.
 */
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "common/text.h"
#include "gamesim/host.h"
#include "gamesim/host_win32.h"

namespace fw::gamesim {

namespace fs = std::filesystem;

namespace {

// Closes one handle when destroyed, skipping null and INVALID_HANDLE_VALUE. A move leaves the
// source null so that only one owner closes the handle; copying and move assignment are not
// allowed.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    OwnedHandle& operator=(OwnedHandle&&) = delete;

private:
    HANDLE handle_;
};

}  // namespace

fs::path OwnExecutablePath() {
    // GetModuleFileNameW returns the full buffer size when it truncates, so only a shorter length
    // proves the name is complete. Example: a 300-character path in 260 slots returns 260, and the
    // buffer grows to 520.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return fs::path();
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<fs::path> UserDocumentsFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        return std::nullopt;
    }
    return fs::path(folder);
}

std::string CurrentFolderText() {
    // With no buffer the call returns the size needed, terminator included. The second call
    // returns the length without it, so the resize drops the terminator: "C:\x" needs 5 slots and
    // comes back as 4.
    DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) {
        return std::string();
    }
    std::wstring folder(length, L'\0');
    length = GetCurrentDirectoryW(length, folder.data());
    folder.resize(length);
    return Cp1252FromWide(folder);
}

void WaitMilliseconds(int milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds));
}

std::int64_t WallClockMicroseconds() {
    // In 100 ns steps since 1601; the precise form, as the plain one may
    // move in steps of the system tick.
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    ULARGE_INTEGER value{};
    value.LowPart = now.dwLowDateTime;
    value.HighPart = now.dwHighDateTime;
    // Dividing the 100 ns units by 10 gives microseconds.
    return static_cast<std::int64_t>(value.QuadPart / 10);
}

std::string RawCommandLine() {
    return Cp1252FromWide(GetCommandLineW());
}

bool StartProgram(const fs::path& program, std::string_view arguments) {
    // The arguments already begin with their separating blank, so they are appended directly. The
    // program is quoted so that spaces in its path survive.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"" + WideFromCp1252(arguments);
    STARTUPINFOW ownStart{};
    ownStart.cb = sizeof ownStart;
    GetStartupInfoW(&ownStart);
    // The copy is shown the way this program was asked to show itself (hidden
    // when the benchmark starts the game).
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Only the show-window request is passed on; this process's other startup flags are not.
    startup.dwFlags = ownStart.dwFlags & STARTF_USESHOWWINDOW;
    startup.wShowWindow = ownStart.wShowWindow;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, which is why the string's own writable
    // buffer is passed.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    // Both handles are closed on return; the started program keeps running on its own.
    OwnedHandle processHandle(process.hProcess);
    OwnedHandle threadHandle(process.hThread);
    return true;
}

}  // namespace fw::gamesim
