#include "app/win32/windows/splash_window.h"

#include "app/dpi_scale.h"
#include "app/win32/look/pictures.h"
#include "app/win32/look/theme.h"
#include "app/win32/windows/splash_backdrop.h"

namespace fw::win32 {

namespace {

constexpr wchar_t kSplashClass[] = L"FramewrightSplash";
constexpr int kWidth = 733;
constexpr int kHeight = 443;

}  // namespace

void SplashWindow::RegisterClass() {
    Window::RegisterClass(kSplashClass, ::LoadCursorW(nullptr, IDC_APPSTARTING));
}

SIZE SplashWindow::ClientSize(int dpi) {
    return SIZE{ScaleForDpi(kWidth, dpi), ScaleForDpi(kHeight, dpi)};
}

void SplashWindow::Show() {
    CreateOfClass(kSplashClass, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, L"About Framewright",
                  CentredOnWorkArea(ClientSize(theme_.Dpi())), nullptr, 0);
    ::ShowWindow(hwnd(), SW_SHOWNORMAL);
    ::UpdateWindow(hwnd());
    ::GdiFlush();
}

LRESULT SplashWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

void SplashWindow::Paint(HDC dc, const RECT& client) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (backdrop_ != nullptr) {
        const PixelCanvas& ahead = backdrop_->Get();
        if (ahead.Width() == width && ahead.Height() == height) {
            PaintSplashPicture(dc, client, theme_, ahead);
            return;
        }
    }
    PaintSplashPicture(dc, client, theme_, SplashBackdropPixels(width, height, theme_.Dpi()));
}

}  // namespace fw::win32
