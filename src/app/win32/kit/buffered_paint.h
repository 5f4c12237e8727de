#pragma once
// Drawing through an off-screen bitmap, so that a control or window never
// flickers while it is drawn.
#include <windows.h>

#include "platform/win32/gdi_handles.h"

namespace fw::win32 {

// Draws into an off-screen bitmap of `area` and copies the result onto the
// target when the scope ends. Coordinates inside are those of the target.
class BufferedDraw {
public:
    BufferedDraw(HDC target, const RECT& area)
        : target_(target),
          area_(area),
          memory_(CompatibleDc(target)),
          bitmap_(::CreateCompatibleBitmap(target, Width(), Height())),
          select_(memory_.Get(), bitmap_.Get()) {
        ::SetViewportOrgEx(memory_.Get(), -area.left, -area.top, nullptr);
    }
    ~BufferedDraw() {
        ::SetViewportOrgEx(memory_.Get(), 0, 0, nullptr);
        ::BitBlt(target_, area_.left, area_.top, Width(), Height(), memory_.Get(), 0, 0, SRCCOPY);
    }
    BufferedDraw(const BufferedDraw&) = delete;
    BufferedDraw& operator=(const BufferedDraw&) = delete;
    HDC Get() const { return memory_.Get(); }

private:
    int Width() const { return area_.right - area_.left; }
    int Height() const { return area_.bottom - area_.top; }

    HDC target_;
    RECT area_;
    UniqueMemoryDc memory_;
    Bitmap bitmap_;
    SelectionGuard select_;
};

}  // namespace fw::win32
