#include <windows.h>

#include "commands.h"
#include "win_handles.h"

namespace fw::uidriver {

void HoldFile(Session& session, const Args& args) {
    const DWORD milliseconds = static_cast<DWORD>(ParseNumber(args[1], L"milliseconds"));
    // Held as a log viewer holds a log it follows: others may read and write
    // it, but nobody may delete it while it is open.
    UniqueHandle file(CreateFileW(args[0].c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw CommandError(L"cannot open \"" + args[0] + L"\": error " +
                           std::to_wstring(GetLastError()));
    }
    // Told at once, so a caller can go on while the file is held.
    session.out.Value(L"held");
    Sleep(milliseconds);
}

}  // namespace fw::uidriver
