/*
 * Shows a CheckBox model as an owner-drawn button: the model holds the checked state, and the
 * window only draws it and forwards clicks. Click notifications and BM_SETCHECK both change the
 * state through UserToggle, and BM_GETCHECK answers from the model, so callers that use the button
 * messages see and change the model's state.
 */
#include "app/win32/kit/check_box_view.h"

#include "app/win32/kit/buffered_paint.h"
#include "app/win32/kit/check_item.h"
#include "app/win32/look/button_look.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/faces.h"

namespace fw::win32 {

CheckBoxView::CheckBoxView(ViewContext context, CheckBox& model)
    : ControlView(context, &model, model.Caption()), box_(model) {}

void CheckBoxView::Create(HWND parent, int id, const RECT& designBounds) {
    CreateControl(L"BUTTON", box_.Caption(), BS_OWNERDRAW | WS_TABSTOP, 0, designBounds, parent,
                  id);
    Bind();
}

void CheckBoxView::Sync() {
    SyncCommon();
    ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void CheckBoxView::OnCommand(UINT code) {
    if (IsClick(code)) {
        box_.UserToggle();
    }
}

void CheckBoxView::OnDrawItem(const DRAWITEMSTRUCT& item) {
    // The caption is read from the model at each paint, so a changed caption shows after Sync's
    // invalidation.
    BufferedDraw buffer(item.hDC, item.rcItem);
    PaintParentBackground(hwnd(), buffer.Get());
    PaintCheckItem(buffer.Get(), item.rcItem, LookOf(hwnd(), item, Hot(), box_.Checked()),
                   box_.Caption(), context_.theme, false);
}

LRESULT CheckBoxView::HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK:
            return box_.Checked() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            // Toggles only when the requested state differs; BST_INDETERMINATE counts as
            // unchecked, so it unchecks a checked box.
            if ((wParam == BST_CHECKED) != box_.Checked()) {
                box_.UserToggle();
            }
            return 0;
        default:
            return ControlView::HandleSubclassed(message, wParam, lParam);
    }
}

}  // namespace fw::win32
