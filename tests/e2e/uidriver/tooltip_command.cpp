// Reads a control's hint from the program's tooltip windows. Tooltip
// messages carry pointers, which Windows does not copy between processes, so
// the tool description lives in memory allocated inside the program.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "commands.h"
#include "delivery.h"
#include "win_handles.h"
#include "window_search.h"

namespace fw::uidriver {

namespace {

// Size of the text buffer in wide characters; it is also the limit handed to TTM_GETTEXTW.
constexpr size_t kTextChars = 1024;

// One allocation in the program holds the tool description and the text buffer, so lpszText can
// point at an address inside the same remote block.
struct ToolBlock {
    TOOLINFOW info;
    wchar_t text[kTextChars];
};

void WriteRemote(HANDLE process, void* remote, const ToolBlock& local) {
    if (!WriteProcessMemory(process, remote, &local, sizeof(local), nullptr)) {
        throw CommandError(L"cannot write into the program's memory");
    }
}

void ReadRemote(HANDLE process, const void* remote, ToolBlock& local) {
    if (!ReadProcessMemory(process, remote, &local, sizeof(local), nullptr)) {
        throw CommandError(L"cannot read the program's memory");
    }
}

// With TTF_IDISHWND the tool's uId carries the control's handle; otherwise the tool is matched by
// its hwnd field.
bool DescribesControl(const TOOLINFOW& info, HWND control) {
    if ((info.uFlags & TTF_IDISHWND) != 0) {
        return reinterpret_cast<HWND>(info.uId) == control;
    }
    return info.hwnd == control;
}

// The hint of the control in this tooltip window, when it holds one.
bool HintFrom(HWND tooltip, HWND control, HANDLE process, std::wstring& hint) {
    RemoteMemory memory(process, sizeof(ToolBlock));
    if (memory.Address() == nullptr) {
        throw CommandError(L"cannot allocate memory in the program");
    }
    auto* remote = static_cast<ToolBlock*>(memory.Address());  // never read here
    const LRESULT count = SendNow(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        ToolBlock local{};
        local.info.cbSize = sizeof(local.info);
        // The block is reset with cbSize set before every enumeration, because the tooltip reads
        // the structure from the program's memory, not from local.
        WriteRemote(process, remote, local);
        if (!SendNow(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&remote->info))) {
            continue;
        }
        ReadRemote(process, remote, local);
        if (!DescribesControl(local.info, control)) {
            continue;
        }
        // The text pointer must be the remote buffer's address, since the tooltip writes the text
        // in the program's address space.
        local.info.lpszText = remote->text;
        local.text[0] = L'\0';
        WriteRemote(process, remote, local);
        SendNow(tooltip, TTM_GETTEXTW, kTextChars, reinterpret_cast<LPARAM>(&remote->info));
        ReadRemote(process, remote, local);
        // Forced terminator, so a text that fills all 1024 characters still ends inside the buffer
        // before it is copied into hint.
        local.text[kTextChars - 1] = L'\0';
        hint = local.text;
        return true;
    }
    return false;
}

}  // namespace

// Finds the control by the id in args[0] under the session's main window and opens its process for
// allocation, reading and writing. It then asks each tooltip window of that process in turn; the
// first hint found is printed, and a CommandError follows when none has one.
void Tooltip(Session& session, const Args& args) {
    HWND control = RequireControl(session, args[0]);
    DWORD processId = 0;
    GetWindowThreadProcessId(control, &processId);
    UniqueHandle process(OpenProcess(
        PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
        FALSE, processId));
    if (!process) {
        throw CommandError(L"cannot open the program's process");
    }
    // The pattern "*" matches every title, and hidden windows are included.
    for (HWND tooltip : TopLevelWindows(L"*", false)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(tooltip, &owner);
        if (owner != processId || _wcsicmp(ClassName(tooltip).c_str(), TOOLTIPS_CLASSW) != 0) {
            continue;
        }
        std::wstring hint;
        if (HintFrom(tooltip, control, process.Get(), hint)) {
            session.out.Value(hint);
            return;
        }
    }
    throw CommandError(L"control " + args[0] + L" has no hint");
}

}  // namespace fw::uidriver
