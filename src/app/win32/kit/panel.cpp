/*
 * Registers, creates and paints a container window. Painting uses a cached painter, a direct
 * painter or a solid background, then optionally adds a rounded group frame with a caption, or a
 * gap cut into the frame's top edge. HandleMessage requests TrackMouseEvent so a GroupLeaveWatch
 * hears when the pointer leaves. It also forwards button presses on the panel itself to
 * OnMouseDown and repaints when the panel is enabled or disabled. BackgroundOf reads a panel's
 * colour from its window handle alone.
 */
#include "app/win32/kit/panel.h"

#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"
#include "platform/win32/gdi_handles.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kPanelClass[] = L"FramewrightPanel";

}  // namespace

void Panel::RegisterClass() {
    Window::RegisterClass(kPanelClass, ::LoadCursorW(nullptr, IDC_ARROW));
}

void Panel::Create(HWND parent, int id, const RECT& bounds, PanelStyle style) {
    style_ = std::move(style);
    // Tab moves into the panel's controls; siblings never paint over each other.
    CreateOfClass(kPanelClass, WS_EX_CONTROLPARENT,
                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, L"", bounds, parent,
                  id);
}

COLORREF Panel::BackgroundOf(HWND window) {
    wchar_t className[64] = {};
    // User data is read as a Panel only for windows of the panel class; a null handle, another
    // class or a null pointer gives black.
    if (window != nullptr && ::GetClassNameW(window, className, 64) > 0 &&
        lstrcmpW(className, kPanelClass) == 0) {
        if (auto* panel = reinterpret_cast<Panel*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
            return panel->Background();
        }
    }
    return colours::kBlack;
}

void Panel::WatchLeave(std::function<void()> onLeave) {
    watch_ = std::make_unique<GroupLeaveWatch>(hwnd(), std::move(onLeave));
}

void Panel::Refresh() {
    // Clearing the cached picture makes the next Paint run the painter again; without it, the
    // invalidation would only copy the old picture.
    picture_.Clear();
    ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void Panel::Paint(HDC dc, const RECT& client) {
    if (style_.painter && style_.cachePainter) {
        picture_.Paint(dc, SIZE{client.right, client.bottom}, style_.painter);
    } else if (style_.painter) {
        style_.painter(dc, client);
    } else {
        FillSolid(dc, client, style_.background);
    }
    if (!style_.groupFrame) {
        return;
    }
    // The line height sets where the frame's top edge runs. With no caption, "Ag" is measured
    // instead, so the frame still sits half a line down.
    const SIZE text = MeasureText(theme_.Normal(), style_.caption.empty() ? "Ag" : style_.caption);
    RECT frame = client;
    frame.top += text.cy / 2;
    {
        SelectionGuard pen(dc, theme_.PenOf(colours::kFrame));
        SelectionGuard brush(dc, ::GetStockObject(NULL_BRUSH));
        const int round = theme_.Scale(6);
        ::RoundRect(dc, frame.left, frame.top, frame.right, frame.bottom, round, round);
    }
    const int left = theme_.Scale(8);
    // Filling the gap with the background hides the frame's edge behind the control heading the
    // group; headingWidth is in design pixels and is scaled here.
    if (style_.caption.empty() && style_.headingWidth > 0) {
        FillSolid(dc, RECT{left, 0, left + theme_.Scale(style_.headingWidth), text.cy},
                  style_.background);
    }
    if (!style_.caption.empty()) {
        // The box behind the caption is filled first, so the text breaks the frame line instead of
        // being crossed by it.
        RECT behind{left, 0, left + text.cx, text.cy};
        FillSolid(dc, behind, style_.background);
        DrawTextIn(dc, style_.caption, behind, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX,
                   theme_.Normal(),
                   ::IsWindowEnabled(hwnd()) ? colours::kSilver : colours::kDisabledText);
    }
}

LRESULT Panel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Falls through to Default after invalidating, so the caption is repainted in its enabled
        // or disabled colour.
        case WM_ENABLE:
            ::InvalidateRect(hwnd(), nullptr, FALSE);
            break;
        case WM_MOUSEMOVE:
            // tracking_ keeps to one TME_LEAVE request at a time. It is cleared on WM_MOUSELEAVE,
            // and a failed request leaves it false, so the next move asks again.
            if (watch_ && !tracking_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
                tracking_ = ::TrackMouseEvent(&track) != FALSE;
            }
            return 0;
        case WM_MOUSELEAVE:
            tracking_ = false;
            if (watch_) {
                watch_->PartLeft();
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (OnMouseDown) {
                // Casting through short keeps points left of or above the client area negative
                // instead of turning them into large positive values.
                OnMouseDown(message, POINT{static_cast<short>(LOWORD(lParam)),
                                           static_cast<short>(HIWORD(lParam))});
            }
            return 0;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace fw::win32
