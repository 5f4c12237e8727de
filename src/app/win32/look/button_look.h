#pragma once
// The state an owner-drawn button or box is painted in, and the painter that
// draws a button's face from it. The look's faces implement painters.
#include <windows.h>

#include <functional>
#include <string>

namespace fw::win32 {

struct ButtonLook {
    bool hot = false;
    bool pressed = false;
    bool focused = false;
    bool enabled = true;
    bool checked = false;
};
using ButtonPainter =
    std::function<void(HDC dc, const RECT& area, const ButtonLook& look, const std::string& text)>;

// Whether an owner-drawn control should show its keyboard focus now.
bool ShowsFocusCue(HWND control, UINT itemState);

// The look of an owner-drawn control from its drawing request.
ButtonLook LookOf(HWND control, const DRAWITEMSTRUCT& item, bool hot, bool checked);

}  // namespace fw::win32
