/*
 * Makes an owner-drawn BUTTON window, repaints it whenever the model syncs or the hot state
 * changes, and draws it over a buffered copy of the parent's background with the caller's painter.
 * A BN_CLICKED notification runs the click action when one was given.
 */
#include "app/win32/kit/button_view.h"

#include "app/win32/kit/buffered_paint.h"
#include "app/win32/look/drawing.h"

namespace fw::win32 {

ButtonView::ButtonView(ViewContext context, Control* model, std::string text, ButtonPainter painter,
                       std::function<void()> onClick)
    : ControlView(context, model, text),
      text_(std::move(text)),
      painter_(std::move(painter)),
      onClick_(std::move(onClick)) {}

void ButtonView::Create(HWND parent, int id, const RECT& designBounds, bool tabStop) {
    CreateControl(L"BUTTON", text_, BS_OWNERDRAW | (tabStop ? WS_TABSTOP : 0), 0, designBounds,
                  parent, id);
    Bind();
}

void ButtonView::Sync() {
    SyncCommon();
    ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void ButtonView::OnCommand(UINT code) {
    if (code == BN_CLICKED && onClick_) {
        onClick_();
    }
}

void ButtonView::OnDrawItem(const DRAWITEMSTRUCT& item) {
    // Without a SetCurrentWhen predicate the button is never drawn as current.
    const ButtonLook look = LookOf(hwnd(), item, Hot(), current_ && current_());
    BufferedDraw buffer(item.hDC, item.rcItem);
    PaintParentBackground(hwnd(), buffer.Get());
    if (painter_) {
        painter_(buffer.Get(), item.rcItem, look, text_);
    }
}

}  // namespace fw::win32
