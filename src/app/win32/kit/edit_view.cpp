/*
 * Connects a Win32 EDIT control to an Edit model. Create builds the control from the model's text,
 * read-only flag and length limit. Sync pushes the model's state back into the control, and
 * OnCommand passes each user change to the model. While UserEdit runs, typing_ is set, so a Sync
 * in that window leaves the text as typed. Frame painting and refresh go through the shared
 * field-frame helpers.
 */
#include "app/win32/kit/edit_view.h"

#include "app/win32/kit/field_frame.h"
#include "common/text.h"

namespace fw::win32 {

EditView::EditView(ViewContext context, Edit& model)
    : ControlView(context, &model, "edit"), edit_(model) {}

void EditView::Create(HWND parent, int id, const RECT& designBounds, bool tabStop) {
    CreateControl(L"EDIT", edit_.Text(),
                  ES_AUTOHSCROLL | WS_BORDER | (edit_.ReadOnly() ? ES_READONLY : 0) |
                      (tabStop ? WS_TABSTOP : 0),
                  0, designBounds, parent, id);
    // A limit of zero or less sends nothing, so the control keeps its own default limit.
    if (edit_.MaxLength() > 0) {
        ::SendMessageW(hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(edit_.MaxLength()), 0);
    }
    Bind();
}

void EditView::Sync() {
    SyncCommon();
    // The flag is read from the window's style, so EM_SETREADONLY is sent only when model and
    // control differ.
    const bool readOnly = (::GetWindowLongPtrW(hwnd(), GWL_STYLE) & ES_READONLY) != 0;
    if (readOnly != edit_.ReadOnly()) {
        ::SendMessageW(hwnd(), EM_SETREADONLY, edit_.ReadOnly(), 0);
    }
    if (!typing_) {
        SetTextQuietly(edit_.Text());
    }
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

void EditView::OnCommand(UINT code) {
    if (code == EN_CHANGE && !Quiet()) {
        // The field already shows what was typed; the model takes it over or
        // refuses it, and then the field shows the model's text again.
        typing_ = true;
        const bool taken = edit_.UserEdit(WindowTextOf());
        typing_ = false;
        // A refused edit leaves the typed text on screen, so Sync puts the model's text back.
        if (!taken) {
            Sync();
        }
    }
}

HBRUSH EditView::OnCtlColor(HDC dc) {
    return FieldColours(dc, hwnd(), context_.theme, edit_.ReadOnly());
}

LRESULT EditView::HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto runDefault = [&] { return ControlView::HandleSubclassed(message, wParam, lParam); };
    if (const auto framed = HandleFieldFrame(hwnd(), message, Hot(), runDefault)) {
        return *framed;
    }
    return runDefault();
}

}  // namespace fw::win32
