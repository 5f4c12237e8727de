/*
 * Paints the one-pixel frame of edit fields and picks their text and background colours.
 * PaintFieldFrame draws over the border after the control's own non-client painting. RedrawFrame
 * asks Windows to repaint that non-client area, so a change of focus or hover shows.
 */
#include "app/win32/kit/field_frame.h"

#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"
#include "platform/win32/gdi_handles.h"

namespace fw::win32 {

void RedrawFrame(HWND field) {
    ::RedrawWindow(field, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

LRESULT PaintFieldFrame(HWND field, bool hot, LRESULT defaultResult) {
    const WindowDc window = WindowDc::WholeWindow(field);
    if (!window) {
        return defaultResult;
    }
    RECT bounds{};
    ::GetWindowRect(field, &bounds);
    ::OffsetRect(&bounds, -bounds.left, -bounds.top);
    // Disabled outranks focus, and focus outranks hover.
    const COLORREF colour = !::IsWindowEnabled(field) ? RGB(44, 50, 60)
                            : ::GetFocus() == field   ? colours::kHighlight
                            : hot                     ? colours::kHot
                                                      : colours::kFrame;
    FrameSolid(window.Dc(), bounds, colour);
    return defaultResult;
}

HBRUSH FieldColours(HDC dc, HWND field, const Theme& theme, bool readOnly) {
    // This is checked first, so a disabled read-only field still takes the disabled colours.
    if (!::IsWindowEnabled(field)) {
        ::SetTextColor(dc, colours::kDisabledText);
        ::SetBkColor(dc, colours::kFieldDisabled);
        return theme.BrushOf(colours::kFieldDisabled);
    }
    if (readOnly) {
        // Paths shown for reading have the system's tool-tip colours.
        ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_INFOBK));
        return ::GetSysColorBrush(COLOR_INFOBK);
    }
    ::SetTextColor(dc, colours::kSilver);
    ::SetBkColor(dc, colours::kField);
    return theme.BrushOf(colours::kField);
}

}  // namespace fw::win32
