/*
 * Shows text as an owner-drawn STATIC control. The text comes from the model label when one is
 * given, otherwise from the fixed caption. Each paint draws the parent's background first, so the
 * text sits on pictures. Sync copies the caption, the common state and, optionally, the model's
 * left edge into the window. It then invalidates the label's area in the parent and the label
 * itself.
 */
#include "app/win32/kit/label_view.h"

#include <algorithm>

#include "app/win32/kit/buffered_paint.h"
#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"

namespace fw::win32 {

LabelView::LabelView(ViewContext context, Label* model, std::string text, LabelStyle style)
    : ControlView(context, model, text), label_(model), text_(std::move(text)), style_(style) {}

void LabelView::Create(HWND parent, int id, const RECT& designBounds) {
    CreateControl(L"STATIC", label_ != nullptr ? label_->Caption() : text_, SS_OWNERDRAW, 0,
                  designBounds, parent, id);
    Bind();
}

HFONT LabelView::CurrentFont() const {
    // A model size of 8 counts as the default, which keeps the style's font or the theme's normal
    // face. Any other size asks the theme for that point size.
    if (label_ != nullptr && label_->FontSize() != 8) {
        return context_.theme.OfPointSize(label_->FontSize());
    }
    return style_.font != nullptr ? style_.font : context_.theme.Normal();
}

void LabelView::Sync() {
    if (label_ != nullptr) {
        SyncCommon();
        SetTextQuietly(label_->Caption());
        // A Left of 0 keeps the position from creation. Otherwise the width runs to the parent's
        // right edge: a parent 400 wide and a scaled left of 120 give a width of 280, clamped at
        // 0.
        if (style_.followsModelLeft && label_->Left() != 0) {
            RECT bounds{};
            ::GetWindowRect(hwnd(), &bounds);
            ::MapWindowPoints(nullptr, ::GetParent(hwnd()), reinterpret_cast<POINT*>(&bounds), 2);
            RECT parent{};
            ::GetClientRect(::GetParent(hwnd()), &parent);
            const int left = context_.theme.Scale(label_->Left());
            ::SetWindowPos(hwnd(), nullptr, left, bounds.top, std::max(0L, parent.right - left),
                           bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // A label over a picture leaves the old text behind unless its parent repaints there.
    RECT bounds{};
    ::GetWindowRect(hwnd(), &bounds);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd()), reinterpret_cast<POINT*>(&bounds), 2);
    ::InvalidateRect(::GetParent(hwnd()), &bounds, FALSE);
    ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void LabelView::OnDrawItem(const DRAWITEMSTRUCT& item) {
    // Background and text are drawn off-screen and reach the screen in one copy.
    BufferedDraw buffer(item.hDC, item.rcItem);
    PaintParentBackground(hwnd(), buffer.Get());
    const bool enabled = ::IsWindowEnabled(hwnd()) != FALSE;
    DrawTextIn(buffer.Get(), label_ != nullptr ? label_->Caption() : text_, item.rcItem,
               style_.format | DT_NOPREFIX, CurrentFont(),
               enabled ? style_.colour : colours::kDisabledText);
}

}  // namespace fw::win32
