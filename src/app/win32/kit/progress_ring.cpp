#include "app/win32/kit/progress_ring.h"

#include <algorithm>
#include <cmath>

#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"
#include "common/pixel_canvas.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kRingClass[] = L"FramewrightProgressRing";
constexpr UINT_PTR kTurnTimer = 1;
// A step every 200 ms, a turn in 2.4 s: the fading trail still reads as a
// ring turning, and each step wakes the program while the game runs (under
// Wine a step costs about a quarter of a millisecond of processor time).
constexpr UINT kTurnMilliseconds = 200;

}  // namespace

void ProgressRing::RegisterClass() {
    // Its own DC: a turn draws at once, without asking Windows for a DC each time.
    Window::RegisterClass(kRingClass, ::LoadCursorW(nullptr, IDC_ARROW), CS_OWNDC);
}

void ProgressRing::Create(HWND parent, const RECT& bounds) {
    CreateOfClass(kRingClass, 0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, L"", bounds, parent, 0);
}

void ProgressRing::SetRunning(bool running) {
    if (running == running_ || hwnd() == nullptr) {
        return;
    }
    running_ = running;
    if (running) {
        // The panel behind may have changed since the last run.
        ForgetSteps();
    }
    UpdateTimer();
}

void ProgressRing::SetMinimized(bool minimized) {
    minimized_ = minimized;
    UpdateTimer();
}

void ProgressRing::UpdateTimer() {
    const bool wanted = running_ && !minimized_ && hwnd() != nullptr;
    if (wanted == timerOn_) {
        return;
    }
    timerOn_ = wanted;
    if (wanted) {
        ::SetTimer(hwnd(), kTurnTimer, kTurnMilliseconds, nullptr);
    } else {
        ::KillTimer(hwnd(), kTurnTimer);
    }
}

void ProgressRing::Paint(HDC dc, const RECT&) {
    ShowStep(dc);
}

void ProgressRing::Turn() {
    step_ = (step_ + 1) % kDots;
    // Straight onto the screen: no invalidation, no paint message, no buffer.
    const WindowDc dc(hwnd());
    ShowStep(dc.Dc());
}

void ProgressRing::ShowStep(HDC dc) {
    if (dc == nullptr || (!stripDc_ && !MakeStrip(dc))) {
        return;
    }
    if (!made_[step_]) {
        MakeStep(step_);
    }
    ::BitBlt(dc, 0, 0, stepSize_.cx, stepSize_.cy, stripDc_.Get(), step_ * stepSize_.cx, 0,
             SRCCOPY);
}

// The strip's last place holds the panel behind the ring, painted once a run.
bool ProgressRing::MakeStrip(HDC screen) {
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    if (client.right <= 0 || client.bottom <= 0) {
        return false;
    }
    stepSize_ = SIZE{client.right, client.bottom};
    strip_ = Bitmap(::CreateCompatibleBitmap(screen, stepSize_.cx * (kDots + 1), stepSize_.cy));
    stripDc_ = CompatibleDc(screen);
    if (!strip_ || !stripDc_) {
        ForgetSteps();
        return false;
    }
    stripSelected_.emplace(stripDc_.Get(), strip_.Get());
    POINT old{};
    ::SetViewportOrgEx(stripDc_.Get(), kDots * stepSize_.cx, 0, &old);
    PaintParentBackground(hwnd(), stripDc_.Get());
    ::SetViewportOrgEx(stripDc_.Get(), old.x, old.y, nullptr);
    return true;
}

void ProgressRing::MakeStep(int step) {
    const HDC dc = stripDc_.Get();
    const int left = step * stepSize_.cx;
    ::BitBlt(dc, left, 0, stepSize_.cx, stepSize_.cy, dc, kDots * stepSize_.cx, 0, SRCCOPY);
    PixelCanvas canvas(stepSize_.cx, stepSize_.cy);
    const double size = std::min(stepSize_.cx, stepSize_.cy);
    const double c = size / 2.0;
    const double radius = size * 0.38;
    const double dot = size * 0.075;
    for (int i = 0; i < kDots; ++i) {
        const double angle = 2 * 3.14159265358979 * i / kDots - 3.14159265358979 / 2;
        // Dots behind the head fade out, as a trail.
        const int age = (step - i + kDots) % kDots;
        const double strength = 1.0 - static_cast<double>(age) / kDots;
        const Rgb colour = Mix(ToRgb(colours::kFrame), ToRgb(colours::kHighlight), strength);
        canvas.FillCircle(c + std::cos(angle) * radius, c + std::sin(angle) * radius,
                          dot * (0.7 + 0.5 * strength), colour, 0.35 + 0.65 * strength);
    }
    DrawCanvas(dc, left, 0, canvas);
    made_[step] = true;
}

void ProgressRing::ForgetSteps() {
    stripSelected_.reset();
    stripDc_.Reset();
    strip_.Reset();
    made_.reset();
}

LRESULT ProgressRing::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTurnTimer) {
                Turn();
            }
            return 0;
        case WM_DESTROY:
            ::KillTimer(hwnd(), kTurnTimer);
            timerOn_ = false;
            ForgetSteps();
            return 0;
        default:
            return Default(message, wParam, lParam);
    }
}

}  // namespace fw::win32
