/*
 * Turns a Windows error code into readable text, falling back to the number when the system has no
 * message.
 */
#include "platform/win32/last_error.h"

#include "common/text.h"
#include "platform/win32/handles.h"

namespace fw::win32 {

std::string ErrorText(DWORD code) {
    wchar_t* raw = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // through the pointer argument; owner frees it with LocalFree, and a null raw is simply not
    // freed.
    DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
    const UniqueLocalMemory<wchar_t*> owner(raw);
    std::wstring message = (length != 0 && raw != nullptr) ? std::wstring(raw, length) : L"";
    // System messages end with a line break, which is trimmed here.
    while (!message.empty() &&
           (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
        message.pop_back();
    }
    if (message.empty()) {
        return "System error " + std::to_string(code);
    }
    return Cp1252FromWide(message);
}

std::string LastErrorText() {
    // GetLastError must be read before any other call can change it.
    return ErrorText(::GetLastError());
}

}  // namespace fw::win32
