#pragma once
// The circular progress indicator of the run panel: a ring of dots with a
// bright head going round while the panel is shown.
#include <windows.h>

#include <optional>
#include <string>

#include "app/win32/kit/gdi.h"
#include "app/win32/kit/window_class.h"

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

private:
    static constexpr int kDots = 12;

    void UpdateTimer();
    void Turn();
    void ShowStep(HDC dc);
    bool MakeSteps(HDC screen);
    void DrawStep(HDC dc, int left, int step) const;
    void ForgetSteps();

    const Theme& theme_;
    // Every step's whole picture, the panel behind included, is drawn once
    // per run into one strip that stays selected in its own DC: a turn then
    // copies one picture to the screen and makes or frees nothing.
    Bitmap steps_;
    std::optional<MemoryDc> stepsDc_;
    std::optional<ScopedSelect> stepsSelected_;
    SIZE stepSize_{};
    int step_ = 0;
    bool running_ = false;
    bool minimized_ = false;
    bool timerOn_ = false;
};

}  // namespace fw::win32
