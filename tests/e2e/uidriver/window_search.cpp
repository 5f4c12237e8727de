/*
 * Finds the program's top-level windows, controls and dialogs, and polls for conditions. Top-level
 * windows come from EnumWindows and are filtered by a title pattern in which '*' matches any text.
 * Controls are found by dialog id below the windows that carry the session's main title. Dialogs
 * are visible, enabled #32770 windows of processes found by image name or by the main windows'
 * process. Text that needs the window itself to answer is asked for with a timeout, so a hung
 * program gives an error instead of a stall.
 */
#include "window_search.h"

#include <tlhelp32.h>

#include <cwctype>

#include "win_handles.h"

namespace fw::uidriver {

namespace {

constexpr unsigned long kPollMs = 25;
constexpr UINT kTextTimeoutMs = 5000;

// Appends each handle to the vector passed as LPARAM; returning TRUE lets the enumeration cover
// every window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Compares character by character with towlower, so the lengths must be equal and case is ignored.
bool SameImageName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) {
            return false;
        }
    }
    return true;
}

// A failed process snapshot gives an empty set; ProgramDialogs then relies only on the main
// windows' processes.
std::set<DWORD> ProcessIdsByImage(std::wstring_view image) {
    std::set<DWORD> ids;
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return ids;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        if (SameImageName(entry.szExeFile, image)) {
            ids.insert(entry.th32ProcessID);
        }
    }
    return ids;
}

}  // namespace

// Without a star the match is exact and case-sensitive. Example: pattern "Save*as*" against "Save
// file as". The head "Save" matches, then "as*" is tried on each tail; at offset 10 the tail "as"
// matches its head "as", and the empty rest matches the empty tail.
bool TitleMatches(std::wstring_view title, std::wstring_view pattern) {
    const size_t star = pattern.find(L'*');
    if (star == std::wstring_view::npos) {
        return title == pattern;
    }
    const std::wstring_view head = pattern.substr(0, star);
    if (title.substr(0, head.size()) != head) {
        return false;
    }
    // Each later star may stand for any text; try every place it can end.
    const std::wstring_view rest = pattern.substr(star + 1);
    for (size_t from = head.size(); from <= title.size(); ++from) {
        if (TitleMatches(title.substr(from), rest)) {
            return true;
        }
    }
    return false;
}

// Asks for the length, then for the text into a buffer one longer to hold the terminator. Each
// request waits at most 5 s and gives up at once on a hung window. The result is cut to the count
// actually copied, which may be shorter if the text changed between the two requests.
std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMs,
                             &length)) {
        throw CommandError(L"the window does not answer WM_GETTEXTLENGTH");
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kTextTimeoutMs, &copied)) {
        throw CommandError(L"the window does not answer WM_GETTEXT");
    }
    text.resize(static_cast<size_t>(copied));
    return text;
}

// Class names longer than 255 characters are cut off.
std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Windows are listed in EnumWindows order, so callers that take front() get the first one
// enumerated.
std::vector<HWND> TopLevelWindows(std::wstring_view pattern, bool visibleOnly) {
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> matching;
    for (HWND window : all) {
        if (visibleOnly && !IsWindowVisible(window)) {
            continue;
        }
        // The title of a top-level window is known without asking it, so a
        // busy program cannot stall the search.
        wchar_t title[512] = {};
        GetWindowTextW(window, title, 512);
        if (TitleMatches(title, pattern)) {
            matching.push_back(window);
        }
    }
    return matching;
}

// EnumChildWindows also visits descendants of children, so controls nested inside group windows
// are found too.
std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND RequireWindow(std::wstring_view pattern) {
    std::vector<HWND> windows = TopLevelWindows(pattern, true);
    if (windows.empty()) {
        throw CommandError(L"no visible window \"" + std::wstring(pattern) + L"\"");
    }
    return windows.front();
}

HWND RequireControl(const Session& session, int id) {
    // The program may keep more than one top-level window of its title
    // (hidden ones too); the first that holds the id wins.
    std::vector<HWND> mains = TopLevelWindows(session.mainTitle, false);
    if (mains.empty()) {
        throw CommandError(L"no window \"" + session.mainTitle + L"\"");
    }
    for (HWND main : mains) {
        for (HWND child : ChildWindows(main)) {
            // When two windows share the id, the first in enumeration order is returned.
            if (GetDlgCtrlID(child) == id) {
                return child;
            }
        }
    }
    throw CommandError(L"no control " + std::to_wstring(id) + L" under \"" + session.mainTitle +
                       L"\"");
}

// The parsed id is cast to int before the search.
HWND RequireControl(const Session& session, std::wstring_view idArgument) {
    return RequireControl(session, static_cast<int>(ParseNumber(idArgument, L"control id")));
}

// Collects the process ids of the program, by image name and by the main windows' owners. It then
// keeps their visible, enabled standard dialog windows.
std::vector<HWND> ProgramDialogs(const Session& session) {
    std::set<DWORD> processes = ProcessIdsByImage(session.processImage);
    for (HWND main : TopLevelWindows(session.mainTitle, false)) {
        DWORD process = 0;
        GetWindowThreadProcessId(main, &process);
        processes.insert(process);
    }
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> dialogs;
    for (HWND window : all) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (!processes.contains(process) || !IsWindowVisible(window) || !IsWindowEnabled(window) ||
            ClassName(window) != L"#32770") {
            continue;
        }
        // A dialog may carry the main window's title (the program's error
        // report does); the class test above already keeps the main window out.
        HWND owner = GetWindow(window, GW_OWNER);
        // A dialog is kept only when it has no owner or its owner is disabled, as a modal dialog
        // leaves it.
        if (owner == nullptr || !IsWindowEnabled(owner)) {
            dialogs.push_back(window);
        }
    }
    return dialogs;
}

// The condition is checked before the deadline, so with a timeout of 0 it still runs once. Polling
// every 25 ms can overrun the deadline by one sleep plus the time the condition takes.
bool WaitUntil(unsigned long timeoutMs, const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(kPollMs);
    }
}

}  // namespace fw::uidriver
