/*
 * Copies a rectangle of the primary screen into a 24-bit, bottom-up pixel buffer. The rectangle is
 * first clipped to the screen. The screen is then blitted into a compatible bitmap that is
 * selected into a memory DC. The selection's block ends before GetDIBits reads the bitmap's rows
 * into the buffer. Every failed step throws a CommandError.
 */
#include "screen_capture.h"

#include <algorithm>

#include "session.h"
#include "win_handles.h"

namespace fw::uidriver {

Pixels CaptureScreen(RECT area) {
    // Clip to the primary screen: a window at left = -8 with right = 792 is copied from 0, so its
    // width becomes 792, not 800.
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, GetSystemMetrics(SM_CXSCREEN));
    area.bottom = std::min<LONG>(area.bottom, GetSystemMetrics(SM_CYSCREEN));
    Pixels pixels;
    pixels.width = area.right - area.left;
    pixels.height = area.bottom - area.top;
    // Zero or negative size means the rectangle lies wholly outside the primary screen.
    if (pixels.width <= 0 || pixels.height <= 0) {
        throw CommandError(L"the window is not on the screen");
    }
    WindowDc screen(nullptr);
    const UniqueMemoryDc memory = CompatibleDc(screen.Dc());
    Bitmap bitmap(CreateCompatibleBitmap(screen.Dc(), pixels.width, pixels.height));
    // Each of the three GDI objects is tested at once, after all are made; any null one ends the
    // capture.
    if (screen.Dc() == nullptr || memory.Get() == nullptr || bitmap.Get() == nullptr) {
        throw CommandError(L"no device context for the screen");
    }
    {
        SelectionGuard selected(memory.Get(), bitmap.Get());
        if (!BitBlt(memory.Get(), 0, 0, pixels.width, pixels.height, screen.Dc(), area.left,
                    area.top, SRCCOPY | CAPTUREBLT)) {
            throw CommandError(L"the screen could not be copied");
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = pixels.height;  // positive: bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // DIB rows are padded to a multiple of 4 bytes, so a width of 101 gives 303 bytes per row,
    // rounded up to 304.
    const size_t stride = (static_cast<size_t>(pixels.width) * 3 + 3) & ~size_t{3};
    pixels.rows.resize(stride * static_cast<size_t>(pixels.height));
    if (GetDIBits(memory.Get(), bitmap.Get(), 0, static_cast<UINT>(pixels.height),
                  pixels.rows.data(), &info, DIB_RGB_COLORS) == 0) {
        throw CommandError(L"the screen copy could not be read");
    }
    return pixels;
}

}  // namespace fw::uidriver
