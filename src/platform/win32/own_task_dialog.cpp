#include "platform/win32/own_task_dialog.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/win32/gdi_handles.h"

namespace fw::win32 {

namespace {

enum ControlId : WORD { kIconId = 100, kInstructionId, kContentId, kVerificationId };

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;
constexpr DWORD kTextStyle = SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL;
// How the text controls above break their lines, for measuring them.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;
// The width of the text column, in dialog units; about that of a task dialog.
constexpr int kTextWidthUnits = 230;

// A dialog template in memory: its header, then one item per control, each
// starting on a DWORD boundary. Positions, sizes and texts are set when the
// dialog opens, once the texts can be measured in the dialog's own font.
class DialogTemplate {
public:
    explicit DialogTemplate(DWORD style) {
        Dword(style);
        Dword(0);  // extended style
        countAt_ = words_.size();
        Word(0);   // controls, counted as they are added
        Zeros(4);  // x, y, cx, cy
        Word(0);   // no menu
        Word(0);   // the dialog class
        Word(0);   // title
        Word(8);   // the font's point size, for DS_SETFONT
        Text(L"MS Shell Dlg");
    }

    void AddControl(WORD classAtom, WORD id, DWORD style) {
        if (words_.size() % 2 != 0) {
            Word(0);
        }
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);  // extended style
        Zeros(4);  // x, y, cx, cy
        Word(id);
        Word(0xFFFF);  // a predefined class, by its atom
        Word(classAtom);
        Word(0);  // text
        Word(0);  // no creation data
        ++words_[countAt_];
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Word(WORD word) { words_.push_back(word); }
    void Zeros(int count) {
        for (int i = 0; i < count; ++i) {
            Word(0);
        }
    }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(const wchar_t* text) {
        for (; *text != L'\0'; ++text) {
            Word(static_cast<WORD>(*text));
        }
        Word(0);
    }

    // Allocated memory is aligned for any type, so the header's DWORDs are too.
    std::vector<WORD> words_;
    std::size_t countAt_ = 0;
};

struct DialogState {
    HWND owner = nullptr;
    std::wstring title, instruction, content, verification;
    HICON icon = nullptr;
    UniqueGdiObject instructionFont;
    bool verified = false;
};

SIZE Pixels(HWND dialog, int unitsX, int unitsY) {
    RECT rect{0, 0, unitsX, unitsY};
    ::MapDialogRect(dialog, &rect);
    return SIZE{rect.right, rect.bottom};
}

int TextHeight(HWND dialog, HFONT font, const std::wstring& text, int width) {
    if (text.empty()) {
        return 0;
    }
    WindowDc dc(dialog);
    SelectionGuard selected(dc.Dc(), font);
    RECT rect{0, 0, width, 0};
    ::DrawTextW(dc.Dc(), text.c_str(), static_cast<int>(text.size()), &rect,
                kTextFormat | DT_CALCRECT);
    return rect.bottom;
}

// The instruction stands out as a task dialog's does: larger and bold.
UniqueGdiObject InstructionFont(HWND dialog) {
    auto font = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW look{};
    if (font == nullptr || ::GetObjectW(font, sizeof look, &look) == 0) {
        return UniqueGdiObject();
    }
    look.lfHeight = look.lfHeight * 4 / 3;
    look.lfWeight = FW_BOLD;
    return UniqueGdiObject(::CreateFontIndirectW(&look));
}

void Place(HWND dialog, int id, int x, int y, int width, int height) {
    ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, x, y, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// Over the owner when it shows, else in the middle of the work area; never
// beyond the work area of the owner's screen.
void Centre(HWND dialog, HWND owner, int width, int height) {
    HMONITOR monitor =
        ::MonitorFromWindow(owner != nullptr ? owner : dialog, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    ::GetMonitorInfoW(monitor, &screen);
    RECT around = screen.rcWork;
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &around);
    }
    const RECT& work = screen.rcWork;
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    ::SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Icon at the top left, the instruction and the content in a column beside
// it, the verification box below them and OK at the bottom right.
void Layout(HWND dialog, const DialogState& state) {
    const SIZE margin = Pixels(dialog, 7, 7);
    const SIZE button = Pixels(dialog, 50, 14);
    const int checkHeight = Pixels(dialog, 0, 10).cy;
    const int textWidth = Pixels(dialog, kTextWidthUnits, 0).cx;
    const int iconWidth = state.icon != nullptr ? ::GetSystemMetrics(SM_CXICON) : 0;
    const int iconHeight = state.icon != nullptr ? ::GetSystemMetrics(SM_CYICON) : 0;
    const int textLeft = margin.cx + (iconWidth > 0 ? iconWidth + margin.cx : 0);
    const int clientWidth = textLeft + textWidth + margin.cx;

    auto dialogFont = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
    auto instructionFont =
        state.instructionFont ? static_cast<HFONT>(state.instructionFont.Get()) : dialogFont;
    int y = margin.cy;
    Place(dialog, kIconId, margin.cx, y, iconWidth, iconHeight);
    const int instructionHeight = TextHeight(dialog, instructionFont, state.instruction, textWidth);
    Place(dialog, kInstructionId, textLeft, y, textWidth, instructionHeight);
    if (instructionHeight > 0) {
        y += instructionHeight + margin.cy;
    }
    const int contentHeight = TextHeight(dialog, dialogFont, state.content, textWidth);
    Place(dialog, kContentId, textLeft, y, textWidth, contentHeight);
    if (contentHeight > 0) {
        y += contentHeight + margin.cy;
    }
    y = std::max<int>(y, margin.cy + iconHeight + margin.cy);
    if (!state.verification.empty()) {
        Place(dialog, kVerificationId, margin.cx, y, clientWidth - 2 * margin.cx, checkHeight);
        y += checkHeight + margin.cy;
    }
    Place(dialog, IDOK, clientWidth - margin.cx - button.cx, y, button.cx, button.cy);
    y += button.cy + margin.cy;

    RECT frame{0, 0, clientWidth, y};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    Centre(dialog, state.owner, frame.right - frame.left, frame.bottom - frame.top);
}

void Open(HWND dialog, DialogState& state) {
    ::SetWindowTextW(dialog, state.title.c_str());
    ::SetDlgItemTextW(dialog, kInstructionId, state.instruction.c_str());
    ::SetDlgItemTextW(dialog, kContentId, state.content.c_str());
    ::SetDlgItemTextW(dialog, IDOK, L"OK");
    if (state.verification.empty()) {
        ::ShowWindow(::GetDlgItem(dialog, kVerificationId), SW_HIDE);
    } else {
        ::SetDlgItemTextW(dialog, kVerificationId, state.verification.c_str());
    }
    if (state.icon != nullptr) {
        ::SendDlgItemMessageW(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(state.icon),
                              0);
    } else {
        ::ShowWindow(::GetDlgItem(dialog, kIconId), SW_HIDE);
    }
    state.instructionFont = InstructionFont(dialog);
    if (state.instructionFont) {
        ::SendDlgItemMessageW(dialog, kInstructionId, WM_SETFONT,
                              reinterpret_cast<WPARAM>(state.instructionFont.Get()), FALSE);
    }
    Layout(dialog, state);
    // OK has the focus, as in a task dialog: Enter closes it.
    ::SetFocus(::GetDlgItem(dialog, IDOK));
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<DialogState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            Open(dialog, *reinterpret_cast<DialogState*>(lParam));
            return FALSE;  // the focus is set
        case WM_COMMAND:
            // IDCANCEL is Escape and the close box; both end it as OK does.
            if (state != nullptr && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                state->verified = ::IsDlgButtonChecked(dialog, kVerificationId) == BST_CHECKED;
                ::EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(dialog, DWLP_USER, 0);
            return FALSE;
        default:
            return FALSE;
    }
}

HICON StockIcon(DialogIcon icon) {
    switch (icon) {
        case DialogIcon::Warning:
            return ::LoadIconW(nullptr, IDI_WARNING);
        case DialogIcon::Information:
            return ::LoadIconW(nullptr, IDI_INFORMATION);
        case DialogIcon::None:
            break;
    }
    return nullptr;
}

}  // namespace

TaskDialogResult ShowOwnTaskDialog(HWND owner, const TaskDialogRequest& request) {
    DialogState state;
    state.owner = owner;
    state.title = WideFromCp1252(request.title);
    state.instruction = WideFromCp1252(request.instruction);
    state.content = WideFromCp1252(request.content);
    state.verification = WideFromCp1252(request.verificationText);
    state.icon = StockIcon(request.icon);

    DialogTemplate layout(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    layout.AddControl(kStaticClass, kIconId, SS_ICON);
    layout.AddControl(kStaticClass, kInstructionId, kTextStyle);
    layout.AddControl(kStaticClass, kContentId, kTextStyle);
    layout.AddControl(kButtonClass, kVerificationId, BS_AUTOCHECKBOX | WS_TABSTOP);
    layout.AddControl(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP);
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), layout.Get(), owner, DialogProcedure,
                              reinterpret_cast<LPARAM>(&state));
    return TaskDialogResult{state.verified};
}

}  // namespace fw::win32
