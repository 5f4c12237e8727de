// Commands about top-level windows and the session itself.
#include <windows.h>

#include <string>

#include "bmp_file.h"
#include "commands.h"
#include "delivery.h"
#include "screen_capture.h"
#include "win_handles.h"
#include "window_search.h"

namespace fw::uidriver {

namespace {

// Long enough for the program's five-second splash on a cold Wine start.
constexpr unsigned long kWindowTimeoutMs = 20000;
// Default for how long WaitExit waits for the program's process to end.
constexpr unsigned long kExitTimeoutMs = 20000;

// At most 511 characters of the title are kept; longer titles are cut off.
std::wstring TitleOf(HWND window) {
    wchar_t title[512] = {};
    GetWindowTextW(window, title, 512);
    return title;
}

}  // namespace

// Polls for a visible top-level window whose title matches args[0] and prints the title of the
// first match. The timeout comes from TimeoutArgument on args[1], with kWindowTimeoutMs given as
// the default.
void WaitWindow(Session& session, const Args& args) {
    const unsigned long timeout = TimeoutArgument(args, 1, kWindowTimeoutMs);
    HWND found = nullptr;
    const bool appeared = WaitUntil(timeout, [&] {
        std::vector<HWND> windows = TopLevelWindows(args[0], true);
        found = windows.empty() ? nullptr : windows.front();
        return found != nullptr;
    });
    if (!appeared) {
        throw CommandError(L"no window \"" + args[0] + L"\" within " + std::to_wstring(timeout) +
                           L" ms");
    }
    session.out.Value(TitleOf(found));
}

// Succeeds once no visible window matches; a window that is only hidden counts as gone.
void WaitGone(Session&, const Args& args) {
    const unsigned long timeout = TimeoutArgument(args, 1, kWindowTimeoutMs);
    if (!WaitUntil(timeout, [&] { return TopLevelWindows(args[0], true).empty(); })) {
        throw CommandError(L"window \"" + args[0] + L"\" still there after " +
                           std::to_wstring(timeout) + L" ms");
    }
}

// Prints the window's screen rectangle as "left top right bottom".
void WindowRect(Session& session, const Args& args) {
    RECT rect{};
    GetWindowRect(RequireWindow(args[0]), &rect);
    session.out.Value(std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " +
                      std::to_wstring(rect.right) + L" " + std::to_wstring(rect.bottom));
}

void CloseWindow(Session&, const Args& args) {
    // Posted, as Alt+F4 arrives: the program may ask questions before it closes.
    PostMessageW(RequireWindow(args[0]), WM_CLOSE, 0, 0);
}

// The window is looked up with hidden ones included, and its process is what is waited for. When
// no window matches, or its process cannot be opened, "gone" is printed instead of an exit code.
void WaitExit(Session& session, const Args& args) {
    const unsigned long timeout = TimeoutArgument(args, 1, kExitTimeoutMs);
    std::vector<HWND> windows = TopLevelWindows(args[0], false);
    if (windows.empty()) {
        session.out.Value(L"gone");
        return;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(windows.front(), &processId);
    UniqueHandle process(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) {
        session.out.Value(L"gone");
        return;
    }
    // A timeout and a failed wait both end in the same error.
    if (WaitForSingleObject(process.Get(), timeout) != WAIT_OBJECT_0) {
        throw CommandError(L"the program of \"" + args[0] + L"\" still runs after " +
                           std::to_wstring(timeout) + L" ms");
    }
    DWORD code = 0;
    // Read only after the wait has seen the process end, so the code is its real exit code.
    GetExitCodeProcess(process.Get(), &code);
    session.out.Value(L"exit " + std::to_wstring(code));
}

// Later commands use this title through RequireControl and ProgramDialogs to find the program's
// main window.
void UseWindow(Session& session, const Args& args) {
    session.mainTitle = args[0];
}

// The image name is matched, without regard to case, against running processes' executable names
// in ProgramDialogs.
void UseProcess(Session& session, const Args& args) {
    session.processImage = args[0];
}

// The parsed number is cast to DWORD before being passed to Sleep.
void SleepFor(Session&, const Args& args) {
    Sleep(static_cast<DWORD>(ParseNumber(args[0], L"milliseconds")));
}

// An args[0] of "-" captures the whole primary screen; otherwise it names a visible window to
// capture. args[1] is the BMP file that is written.
void Screenshot(Session&, const Args& args) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (args[0] != L"-") {
        HWND window = RequireWindow(args[0]);
        // Paint what is pending first, so the picture shows the current state.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Sending WM_NULL makes the window's thread answer a message after the repaint asked for
        // above, before the capture is taken.
        SendNow(window, WM_NULL, 0, 0);
        // The window rectangle replaces the full screen; CaptureScreen then clips it to the
        // screen.
        GetWindowRect(window, &area);
    }
    WriteBmpFile(args[1], CaptureScreen(area));
}

}  // namespace fw::uidriver
