#pragma once
// The splash picture's pixels, drawn on a thread of their own from the
// program's first moments while the window thread makes the fonts, the window
// classes and the main window: when the splash shows, it only copies them.
#include <future>
#include <optional>

#include "common/pixel_canvas.h"

namespace fw::win32 {

class SplashBackdrop {
public:
    // Starts drawing the pixels for a screen of `dpi` dots per inch.
    explicit SplashBackdrop(int dpi);
    // The pixels, waiting for the drawing the first time.
    const PixelCanvas& Get();

private:
    std::future<PixelCanvas> drawing_;
    std::optional<PixelCanvas> drawn_;
};

}  // namespace fw::win32
