#pragma once
// The circular progress indicator of the run panel: a ring of dots with a
// bright head going round while the panel is shown.
#include <windows.h>

#include <bitset>
#include <optional>
#include <string>

#include "app/win32/kit/window_class.h"
#include "platform/win32/gdi_handles.h"

namespace fw::win32 {

class Theme;

class ProgressRing : public Window {
public:
    explicit ProgressRing(const Theme& theme) : theme_(theme) {}
    void Create(HWND parent, const RECT& bounds);
    // Turning only while someone can see it: while the run panel shows and
    // the main window is not minimized.
    void SetRunning(bool running);
    void SetMinimized(bool minimized);

    static void RegisterClass();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::string Describe() const override { return "the progress indicator"; }
    // Each paint copies one prepared picture.
    Painting HowPainted() const override { return Painting::Direct; }
    void Paint(HDC dc, const RECT& client) override;

private:
    static constexpr int kDots = 12;

    void UpdateTimer();
    void Turn();
    void ShowStep(HDC dc);
    bool MakeStrip(HDC screen);
    void MakeStep(int step);
    void ForgetSteps();

    const Theme& theme_;
    // One strip holds the panel behind the ring and, once each is first
    // needed in a run, every step's picture; it stays selected in its own DC,
    // so a turn copies one picture to the screen and makes or frees nothing.
    Bitmap strip_;
    UniqueMemoryDc stripDc_;
    std::optional<SelectionGuard> stripSelected_;
    SIZE stepSize_{};
    std::bitset<kDots> made_;
    int step_ = 0;
    bool running_ = false;
    bool minimized_ = false;
    bool timerOn_ = false;
};

}  // namespace fw::win32
