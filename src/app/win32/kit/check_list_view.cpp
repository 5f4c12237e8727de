/*
 * Shows a model's list of lines in a multiple-selection, owner-drawn list box where a line's
 * selection is its tick. Sync rebuilds the box from LineCount, LineText and LineChecked. A user's
 * click raises LBN_SELCHANGE, and TakeTicks then copies every line's selection back through
 * SetLineChecked. Drawing puts a box before each line and leaves the rest of the line to
 * PaintLine.
 */
#include "app/win32/kit/check_list_view.h"

#include "app/win32/kit/buffered_paint.h"
#include "app/win32/look/button_look.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/faces.h"
#include "app/win32/look/theme.h"
#include "common/text.h"

namespace fw::win32 {

void CheckListView::Create(HWND parent, int id, const RECT& designBounds, int designLineHeight) {
    CreateControl(L"LISTBOX", "",
                  LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_MULTIPLESEL | LBS_NOTIFY |
                      LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_BORDER,
                  0, designBounds, parent, id);
    ::SendMessageW(hwnd(), LB_SETITEMHEIGHT, 0, context_.theme.Scale(designLineHeight));
}

// Redraw is held off while the box is emptied and refilled, and a single full repaint then shows
// the result.
void CheckListView::Sync() {
    ::SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(hwnd(), LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < LineCount(); ++i) {
        ::SendMessageW(hwnd(), LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(WideFromCp1252(LineText(i)).c_str()));
        if (LineChecked(i)) {
            ::SendMessageW(hwnd(), LB_SETSEL, TRUE, static_cast<LPARAM>(i));
        }
    }
    ::SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

void CheckListView::TakeTicks() {
    for (size_t i = 0; i < LineCount(); ++i) {
        // LB_GETSEL gives a positive value for a selected line and LB_ERR, which is negative, on
        // failure, so only a positive answer ticks.
        const LRESULT selected = ::SendMessageW(hwnd(), LB_GETSEL, static_cast<WPARAM>(i), 0);
        SetLineChecked(i, selected > 0);
    }
}

void CheckListView::OnCommand(UINT code) {
    if (code == LBN_SELCHANGE) {
        TakeTicks();
    }
}

HBRUSH CheckListView::OnCtlColor(HDC dc) {
    ::SetTextColor(dc, colours::kSilver);
    ::SetBkColor(dc, colours::kField);
    return context_.theme.BrushOf(colours::kField);
}

void CheckListView::OnDrawItem(const DRAWITEMSTRUCT& item) {
    // An itemID of -1 arrives when the list is empty and only its focus area is drawn; it gets
    // just the field colour.
    if (item.itemID == static_cast<UINT>(-1)) {
        FillSolid(item.hDC, item.rcItem, colours::kField);
        return;
    }
    BufferedDraw buffer(item.hDC, item.rcItem);
    const HDC dc = buffer.Get();
    const bool ticked = (item.itemState & ODS_SELECTED) != 0;
    FillSolid(dc, item.rcItem, ticked ? RGB(16, 40, 20) : colours::kField);
    const Theme& theme = context_.theme;
    const int box = theme.Scale(11);
    ButtonLook look;
    look.checked = ticked;
    // The 11-pixel box is centred in its line: in a 20-pixel line at a scale of 1 it starts (20 -
    // 11) / 2 = 4 pixels down.
    PaintCheckBox(dc, item.rcItem.left + theme.Scale(3),
                  item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - box) / 2, box, look,
                  false);
    if (item.itemID < LineCount()) {
        PaintLine(dc, item.rcItem, item.itemID, ticked);
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        FrameSolid(dc, item.rcItem, colours::kFrame);
    }
}

LRESULT CheckListView::HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LB_SETCURSEL) {
        // A list of ticks has no single selection; choosing a line ticks it.
        const auto line = static_cast<int>(wParam);
        if (line < 0 || line >= static_cast<int>(LineCount())) {
            return LB_ERR;
        }
        // LB_SETSEL adds this tick beside the others rather than clearing them, and it raises no
        // LBN_SELCHANGE, so the model learns of it at the next TakeTicks.
        Default(LB_SETSEL, TRUE, line);
        Default(LB_SETCARETINDEX, wParam, FALSE);
        return line;
    }
    return ControlView::HandleSubclassed(message, wParam, lParam);
}

}  // namespace fw::win32
