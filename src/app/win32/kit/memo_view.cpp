#include "app/win32/kit/memo_view.h"

#include <algorithm>

#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"
#include "common/text.h"

namespace fw::win32 {

MemoView::MemoView(ViewContext context, Memo& model)
    : ControlView(context, &model, "diagnostic log"), memo_(model) {}

void MemoView::Create(HWND parent, int id, const RECT& designBounds) {
    CreateControl(L"EDIT", "",
                  ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                      WS_HSCROLL | WS_BORDER | WS_TABSTOP,
                  0, designBounds, parent, id);
    ::SendMessageW(hwnd(), EM_LIMITTEXT, 0, 0);
    Bind();
}

void MemoView::Sync() {
    SyncCommon();
    const std::vector<std::string>& lines = memo_.Lines();
    // The box still holds what it was given last (nothing else writes to it)
    // and the model's lines begin with those: only the new lines go in.
    const bool grown = shown_.size() <= lines.size() &&
                       std::equal(shown_.begin(), shown_.end(), lines.begin()) &&
                       ::GetWindowTextLengthW(hwnd()) == shownLength_;
    if (grown && shown_.size() == lines.size()) {
        return;
    }
    std::string text;
    for (size_t i = grown ? shown_.size() : 0; i < lines.size(); ++i) {
        text += lines[i];
        text += "\r\n";
    }
    if (grown) {
        const std::wstring added = WideFromCp1252(text);
        ::SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(shownLength_), shownLength_);
        ::SendMessageW(hwnd(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
    } else {
        SetTextQuietly(text);
    }
    shown_ = lines;
    shownLength_ = ::GetWindowTextLengthW(hwnd());
    // The newest lines of the trace are the ones to see.
    ::SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(shownLength_), shownLength_);
    ::SendMessageW(hwnd(), EM_SCROLLCARET, 0, 0);
}

HBRUSH MemoView::OnCtlColor(HDC dc) {
    ::SetTextColor(dc, colours::kSilver);
    ::SetBkColor(dc, RGB(12, 14, 18));
    return context_.theme.BrushOf(RGB(12, 14, 18));
}

}  // namespace fw::win32
