/*
 * Chooses an output once, at construction: the standard output handle if it is usable, or else the
 * parent's console opened through CONOUT$. Text arrives in Windows-1252 and is widened first. A
 * console handle takes the wide text through WriteConsoleW; a file or pipe gets UTF-8 through
 * WriteFile. The destructor closes the handle and detaches only when this object attached.
 */
#include "app/win32/console_output.h"

#include "common/text.h"

namespace fw::win32 {

namespace {

bool Usable(HANDLE handle) {
    // A handle of unknown type counts as unusable, like null and invalid handles.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

ConsoleOutput::ConsoleOutput() {
    HANDLE given = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // The parent's console is tried only when the given output is unusable, so a redirected file
    // or pipe is kept.
    if (!Usable(given) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        attached_ = true;
        given = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    }
    if (!Usable(given)) {
        return;
    }
    output_ = given;
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, and that decides between wide and UTF-8
    // writes.
    console_ = ::GetConsoleMode(output_, &mode) != 0;
}

ConsoleOutput::~ConsoleOutput() {
    if (attached_) {
        if (output_ != nullptr) {
            ::CloseHandle(output_);
        }
        ::FreeConsole();
    }
}

void ConsoleOutput::Write(const std::string& text) {
    if (output_ == nullptr || text.empty()) {
        return;
    }
    const std::wstring wide = WideFromCp1252(text);
    if (console_) {
        DWORD written = 0;
        ::WriteConsoleW(output_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    // A size of zero means the conversion failed, and then nothing is written.
    if (size <= 0) {
        return;
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
    DWORD written = 0;
    ::WriteFile(output_, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

void ConsoleOutput::WriteLine(const std::string& line) {
    Write(line + "\r\n");
}

}  // namespace fw::win32
