/*
 * Starts drawing the splash pixels on their own thread when constructed, at the size
 * SplashWindow::ClientSize gives for the dpi; Get waits once and keeps the result.
 */
#include "app/win32/windows/splash_backdrop.h"

#include "app/dpi_scale.h"
#include "app/win32/look/pictures.h"
#include "app/win32/windows/splash_window.h"

namespace fw::win32 {

SplashBackdrop::SplashBackdrop(int dpi)
    : drawing_(std::async(std::launch::async, [dpi] {
          const SIZE size = SplashWindow::ClientSize(dpi);
          return SplashBackdropPixels(size.cx, size.cy, dpi);
      })) {}

const PixelCanvas& SplashBackdrop::Get() {
    if (!drawn_) {
        // A future's get may be called only once, so its result is kept in drawn_ for every later
        // call.
        drawn_.emplace(drawing_.get());
    }
    return *drawn_;
}

}  // namespace fw::win32
