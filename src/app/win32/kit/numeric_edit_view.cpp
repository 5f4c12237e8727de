/*
 * Connects a NumericEdit model to a Win32 edit that takes digits only. Each change of text goes to
 * the model as typed, and leaving the field commits it with the locale's thousands mark. Sync
 * writes the model's text back, except while the change came from the user's own typing.
 */
#include "app/win32/kit/numeric_edit_view.h"

#include "app/win32/kit/field_frame.h"
#include "platform/locale.h"

namespace fw::win32 {

NumericEditView::NumericEditView(ViewContext context, NumericEdit& model, Locale& locale)
    : ControlView(context, &model, "frame number"), edit_(model), locale_(locale) {}

void NumericEditView::Create(HWND parent, int id, const RECT& designBounds) {
    // Digits only: letters are refused as they are typed.
    CreateControl(L"EDIT", edit_.Text(), ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0,
                  designBounds, parent, id);
    Bind();
}

void NumericEditView::Sync() {
    SyncCommon();
    // typing_ is true only while OnCommand hands text to the model. If the model syncs back during
    // SetText, rewriting the field then would disturb what the user is typing.
    if (!typing_) {
        SetTextQuietly(edit_.Text());
    }
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

void NumericEditView::OnCommand(UINT code) {
    // Quiet() filters out the EN_CHANGE raised by SetTextQuietly, so a sync does not feed back
    // into the model.
    if (code == EN_CHANGE && !Quiet()) {
        typing_ = true;
        edit_.SetText(WindowTextOf(), locale_.ThousandsMark());
        typing_ = false;
    } else if (code == EN_KILLFOCUS) {
        // Leaving the field checks the range and shows the number grouped.
        edit_.Commit(locale_.ThousandsMark());
    }
}

HBRUSH NumericEditView::OnCtlColor(HDC dc) {
    return FieldColours(dc, hwnd(), context_.theme, false);
}

LRESULT NumericEditView::HandleSubclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto runDefault = [&] { return ControlView::HandleSubclassed(message, wParam, lParam); };
    // HandleFieldFrame takes the messages of the field's frame and hover look; when it returns
    // nothing, the message goes to the default handler.
    if (const auto framed = HandleFieldFrame(hwnd(), message, Hot(), runDefault)) {
        return *framed;
    }
    return runDefault();
}

}  // namespace fw::win32
