/*
 * Draws the run panel's turning ring of dots as a child window. While running, a timer moves the
 * head one dot every 80 ms and invalidates the window, and each paint copies that step's cached
 * picture. SetRunning starts and stops the timer, and each start clears every cached step so the
 * panel behind is drawn afresh. PaintStep draws one step over the parent's background, each dot
 * dimmer and smaller the further it trails the head.
 */
#include "app/win32/look/progress_ring.h"

#include <algorithm>
#include <cmath>

#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"
#include "common/pixel_canvas.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kRingClass[] = L"FramewrightProgressRing";
constexpr UINT_PTR kTurnTimer = 1;
// With twelve dots at 80 ms a step, one full turn takes 960 ms.
constexpr UINT kTurnMilliseconds = 80;

}  // namespace

void ProgressRing::RegisterClass() {
    Window::RegisterClass(kRingClass, ::LoadCursorW(nullptr, IDC_ARROW));
}

void ProgressRing::Create(HWND parent, const RECT& bounds) {
    CreateOfClass(kRingClass, 0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, L"", bounds, parent, 0);
}

void ProgressRing::SetRunning(bool running) {
    // A repeated call does nothing. Before the window exists the call leaves running_ untouched,
    // so a later call still starts the timer.
    if (running == running_ || hwnd() == nullptr) {
        return;
    }
    running_ = running;
    if (running) {
        // The panel behind may have changed since the last run.
        for (CachedPicture& picture : steps_) {
            picture.Clear();
        }
        ::SetTimer(hwnd(), kTurnTimer, kTurnMilliseconds, nullptr);
    } else {
        ::KillTimer(hwnd(), kTurnTimer);
    }
}

void ProgressRing::Paint(HDC dc, const RECT& client) {
    const int step = step_;
    steps_[step].Paint(
        dc, SIZE{client.right, client.bottom},
        [this, step](HDC target, const RECT& area) { PaintStep(target, area, step); });
}

void ProgressRing::PaintStep(HDC dc, const RECT& client, int step) {
    PaintParentBackground(hwnd(), dc);
    PixelCanvas canvas(client.right, client.bottom);
    const double size = std::min(client.right, client.bottom);
    const double c = size / 2.0;
    const double radius = size * 0.38;
    const double dot = size * 0.075;
    for (int i = 0; i < kDots; ++i) {
        // The quarter turn taken off puts dot 0 at the top, and the dots go clockwise from there
        // because screen y grows downward.
        const double angle = 2 * 3.14159265358979 * i / kDots - 3.14159265358979 / 2;
        // Dots behind the head fade out, as a trail.
        const int age = (step - i + kDots) % kDots;
        const double strength = 1.0 - static_cast<double>(age) / kDots;
        const Rgb colour = Mix(ToRgb(colours::kFrame), ToRgb(colours::kHighlight), strength);
        canvas.FillCircle(c + std::cos(angle) * radius, c + std::sin(angle) * radius,
                          dot * (0.7 + 0.5 * strength), colour, 0.35 + 0.65 * strength);
    }
    DrawCanvas(dc, 0, 0, canvas);
}

LRESULT ProgressRing::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTurnTimer) {
                // Wraps from 11 back to 0; the repaint then copies that step's cached picture.
                step_ = (step_ + 1) % kDots;
                ::InvalidateRect(hwnd(), nullptr, FALSE);
            }
            return 0;
        case WM_DESTROY:
            ::KillTimer(hwnd(), kTurnTimer);
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

}  // namespace fw::win32
