#pragma once
// Painting a window's owner-drawn buttons once out of sight, while the user
// waits for something else: their faces keep the pictures they drew, so the
// first paint on screen copies them instead of drawing them anew.
#include <windows.h>

namespace fw::win32 {

// Every owner-drawn button inside `window`, each into a picture of its own
// that is thrown away.
void PaintButtonsAhead(HWND window);

}  // namespace fw::win32
