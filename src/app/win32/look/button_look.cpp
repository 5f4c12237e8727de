/*
 * Turns the state flags of an owner-draw request, plus hot and checked values from the caller,
 * into a ButtonLook.
 */
#include "app/win32/look/button_look.h"

namespace fw::win32 {

bool ShowsFocusCue(HWND control, UINT itemState) {
    // The window's UI state can hide focus cues even when ODS_FOCUS is set.
    const auto uiState = static_cast<UINT>(::SendMessageW(control, WM_QUERYUISTATE, 0, 0));
    return (itemState & ODS_FOCUS) != 0 && (itemState & ODS_NOFOCUSRECT) == 0 &&
           (uiState & UISF_HIDEFOCUS) == 0;
}

ButtonLook LookOf(HWND control, const DRAWITEMSTRUCT& item, bool hot, bool checked) {
    ButtonLook look;
    look.hot = hot;
    look.pressed = (item.itemState & ODS_SELECTED) != 0;
    look.focused = ShowsFocusCue(control, item.itemState);
    look.enabled = (item.itemState & ODS_DISABLED) == 0;
    look.checked = checked;
    return look;
}

}  // namespace fw::win32
