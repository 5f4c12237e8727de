/*
 * Reports an error that escaped a handler. It appends a timestamped line to error.log in the
 * program's folder, then shows a task-modal error box. The box mentions the log only if that
 * append fully succeeded. CurrentExceptionText rethrows the exception in flight to read its
 * message, so it works only inside a catch block.
 */
#include "app/win32/kit/error_report.h"

#include <windows.h>

#include <cstdio>
#include <stdexcept>

#include "common/text.h"
#include "platform/win32/handles.h"
#include "platform/win32/own_path.h"

namespace fw::win32 {

namespace {

std::string TimestampText() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    // The format yields 19 characters, so 32 bytes leave room to spare.
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{now.wYear},
                  unsigned{now.wMonth}, unsigned{now.wDay}, unsigned{now.wHour},
                  unsigned{now.wMinute}, unsigned{now.wSecond});
    return text;
}

// Appends one line; a log that cannot be written must not hide the error
// itself, so failure here is silent.
bool AppendToErrorLog(const std::string& line) {
    const std::wstring folder = OwnProgramFolder();
    // An empty folder means the program's own path was not found, so nothing is written.
    if (folder.empty()) {
        return false;
    }
    // OPEN_ALWAYS creates the log on first use, and FILE_APPEND_DATA makes every write land at its
    // end.
    const UniqueHandle file(::CreateFileW((folder + L"error.log").c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    DWORD written = 0;
    // A short write counts as failure, so the message never claims a line that was only partly
    // logged.
    return ::WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written,
                       nullptr) != 0 &&
           written == line.size();
}

}  // namespace

std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An error of unknown kind.";
    }
}

void ReportUnexpectedError(const std::string& where, const std::string& what) {
    const bool logged = AppendToErrorLog(TimestampText() + "  " + where + ": " + what + "\r\n");
    std::string text = "Framewright met an unexpected error while " + where + ".\r\n\r\n" + what +
                       "\r\n\r\nThe program goes on. If the last action did not take effect, try "
                       "it again; if the error comes back, close Framewright and start it anew.";
    if (logged) {
        text += " The error was also written to error.log in the program's folder.";
    }
    ::MessageBoxW(nullptr, WideFromCp1252(text).c_str(), L"Framewright",
                  MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace fw::win32
