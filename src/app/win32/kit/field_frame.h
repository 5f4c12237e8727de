#pragma once
// What the edit kinds share: a one-pixel frame in the window's colours that
// shows hover and focus, and the field's colours.
#include <windows.h>

#include <optional>

namespace fw::win32 {

class Theme;

// Repaints an edit field's frame.
void RedrawFrame(HWND field);

// Lets the control draw its non-client parts (scroll bars), then puts the
// window's frame colour over the border; returns `defaultResult`.
LRESULT PaintFieldFrame(HWND field, bool hot, LRESULT defaultResult);

// Shared by the edit kinds: frame painting and its refresh on focus and
// hover, each after the control's own handling (`runDefault`). Empty for
// every other message, which the caller handles.
template <typename RunDefault>
std::optional<LRESULT> HandleFieldFrame(HWND field, UINT message, bool hot,
                                        RunDefault&& runDefault) {
    switch (message) {
        case WM_NCPAINT:
            return PaintFieldFrame(field, hot, runDefault());
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE: {
            const LRESULT result = runDefault();
            RedrawFrame(field);
            return result;
        }
        default:
            return std::nullopt;
    }
}

// The colours of a field: disabled, read-only (the system's tool-tip colours)
// or the window's own.
HBRUSH FieldColours(HDC dc, HWND field, const Theme& theme, bool readOnly);

}  // namespace fw::win32
