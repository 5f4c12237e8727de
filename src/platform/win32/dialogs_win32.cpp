/*
 * Shows the program's modal dialogs for the owner window, turning the program's CP1252 strings
 * into wide text for the Unicode Windows calls. A task dialog first tries TaskDialogIndirect,
 * looked up at run time in comctl32. When the library or the function is missing, when the call
 * fails, or when the object was built with ProgramOwn, ShowOwnTaskDialog is used instead. The file
 * and folder pickers pass the chosen path through UsablePathText and give nullopt when the user
 * cancels or the call fails. SetOwner should be called once the main window exists; until then the
 * dialogs have no owner.
 */
#include "platform/win32/dialogs_win32.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "common/text.h"
#include "platform/win32/com.h"
#include "platform/win32/handles.h"
#include "platform/win32/own_task_dialog.h"
#include "platform/win32/path_text.h"

namespace fw::win32 {

namespace {

using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// An empty string becomes null, so the dialog leaves that part out rather than showing an empty
// text.
const wchar_t* OrNull(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

// Only comctl32 version 6 (Vista on, asked for by the manifest) has task dialogs.
std::optional<TaskDialogResult> ShowRealTaskDialog(HWND owner, const TaskDialogRequest& request) {
    // The library stays loaded for this whole call, so the function pointer found below stays
    // usable while the dialog runs.
    UniqueLibrary commonControls(::LoadLibraryW(L"comctl32.dll"));
    if (!commonControls) {
        return std::nullopt;
    }
    // The cast goes through a plain function pointer type, so one function pointer type is
    // converted to another rather than converting the GetProcAddress result directly.
    auto taskDialogIndirect = reinterpret_cast<TaskDialogIndirectFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(commonControls.Get(), "TaskDialogIndirect")));
    if (taskDialogIndirect == nullptr) {
        return std::nullopt;
    }
    // These strings must live until the dialog returns, because config only points into them.
    std::wstring title = WideFromCp1252(request.title);
    std::wstring instruction = WideFromCp1252(request.instruction);
    std::wstring content = WideFromCp1252(request.content);
    std::wstring verification = WideFromCp1252(request.verificationText);

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    // Cancellation lets Escape and the close box end the dialog, and it is placed relative to the
    // owner.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = OrNull(title);
    // Any other icon leaves pszMainIcon null, and the dialog shows no icon.
    if (request.icon == DialogIcon::Warning) {
        config.pszMainIcon = TD_WARNING_ICON;
    } else if (request.icon == DialogIcon::Information) {
        config.pszMainIcon = TD_INFORMATION_ICON;
    }
    config.pszMainInstruction = OrNull(instruction);
    config.pszContent = OrNull(content);
    config.pszVerificationText = OrNull(verification);

    int button = 0;
    BOOL verified = FALSE;
    // On failure the caller falls back to the program's own dialog. The pressed button is not
    // used; only the state of the verification box is returned.
    if (FAILED(taskDialogIndirect(&config, &button, nullptr, &verified))) {
        return std::nullopt;
    }
    return TaskDialogResult{verified != FALSE};
}

// The filter "Description|pattern|..." with NULs in place of the bars and a second
// NUL at the end, as the common dialog reads it.
std::wstring FilterList(const std::string& filter) {
    // For example, "Logs|*.log" becomes "Logs\0*.log\0\0". The string keeps its embedded NULs, so
    // c_str() passes the whole list.
    std::wstring list = WideFromCp1252(filter);
    for (auto& c : list) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

}  // namespace

void Win32Dialogs::SetOwner(HWND owner) {
    owner_ = owner;
}

TaskDialogResult Win32Dialogs::ShowTaskDialog(const TaskDialogRequest& request) {
    // ProgramOwn skips the system dialog entirely, even where it exists.
    if (source_ == TaskDialogSource::SystemWhereAvailable) {
        if (auto result = ShowRealTaskDialog(owner_, request)) {
            return *result;
        }
    }
    // Without comctl32 version 6 (Windows XP) the program's own dialog shows the
    // same, verification box included.
    return ShowOwnTaskDialog(owner_, request);
}

// Only Yes gives true.
bool Win32Dialogs::Confirm(const std::string& title, const std::string& text) {
    return ::MessageBoxW(owner_, WideFromCp1252(text).c_str(), WideFromCp1252(title).c_str(),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::optional<std::string> Win32Dialogs::OpenFile(const FileDialogRequest& request) {
    std::wstring filter = FilterList(request.filter);
    std::wstring title = WideFromCp1252(request.title);
    // The leading NUL leaves the name box empty at first, and 32768 characters leave room for long
    // paths.
    std::vector<wchar_t> file(32768, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    // With no filter the dialog gets null and shows no type list, instead of a list holding only
    // the two closing NULs.
    dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = OrNull(title);
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!::GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    return UsablePathText(file.data());
}

std::optional<std::string> Win32Dialogs::BrowseFolder(const std::string& title) {
    std::wstring wideTitle = WideFromCp1252(title);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner_;
    browse.lpszTitle = OrNull(wideTitle);
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    // A null item list means the user cancelled. Otherwise the shell's list is freed with
    // CoTaskMemFree when chosen goes out of scope.
    const UniqueCoTaskMemory<ITEMIDLIST*> chosen(::SHBrowseForFolderW(&browse));
    if (!chosen) {
        return std::nullopt;
    }
    // SHGetPathFromIDListW fails for a chosen item that has no file system path; that case is
    // treated like a cancel.
    wchar_t folder[MAX_PATH] = {};
    if (!::SHGetPathFromIDListW(chosen.Get(), folder)) {
        return std::nullopt;
    }
    return UsablePathText(folder);
}

// Only an OK button is shown, and the result is not used.
void Win32Dialogs::ShowError(const std::string& title, const std::string& text) {
    ::MessageBoxW(owner_, WideFromCp1252(text).c_str(), WideFromCp1252(title).c_str(),
                  MB_OK | MB_ICONERROR);
}

}  // namespace fw::win32
