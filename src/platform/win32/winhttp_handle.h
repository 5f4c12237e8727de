#pragma once
// The owner of a WinHTTP handle (session, connection, request), shared by the
// GET of the update check and news and the POST to a results hub.
#include <windows.h>

#include <winhttp.h>

#include "platform/win32/handles.h"

namespace fw::win32 {

struct InternetHandleTraits {
    static HINTERNET Empty() { return nullptr; }
    static bool IsValid(HINTERNET h) { return h != nullptr; }
    static void Close(HINTERNET h) { ::WinHttpCloseHandle(h); }
};
using UniqueInternet = UniqueResource<HINTERNET, InternetHandleTraits>;

inline void SetInternetDword(HINTERNET handle, DWORD option, DWORD value) {
    ::WinHttpSetOption(handle, option, &value, sizeof(value));
}

}  // namespace fw::win32
