/*
 * Registers and shows the startup about box, a topmost popup with no border, centred on the work
 * area, with no taskbar button. The Buffered painting path fills it with the program's picture. It
 * handles no messages of its own.
 */
#include "app/win32/windows/splash_window.h"

#include "app/win32/look/pictures.h"
#include "app/win32/look/theme.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kSplashClass[] = L"FramewrightSplash";
constexpr int kWidth = 733;
constexpr int kHeight = 443;

}  // namespace

void SplashWindow::RegisterClass() {
    // The busy-arrow cursor shows over the box while the program is still starting.
    Window::RegisterClass(kSplashClass, ::LoadCursorW(nullptr, IDC_APPSTARTING));
}

void SplashWindow::Show() {
    CreateOfClass(kSplashClass, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, L"About Framewright",
                  CentredOnWorkArea(SIZE{theme_.Scale(kWidth), theme_.Scale(kHeight)}), nullptr, 0);
    ::ShowWindow(hwnd(), SW_SHOWNORMAL);
    ::UpdateWindow(hwnd());
    ::GdiFlush();
}

LRESULT SplashWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message gets default handling; painting comes through Paint.
    return Default(message, wParam, lParam);
}

void SplashWindow::Paint(HDC dc, const RECT& client) {
    PaintSplashPicture(dc, client, theme_);
}

}  // namespace fw::win32
