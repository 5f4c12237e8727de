#pragma once
// The main window's normal rectangle in screen pixels: kept before the game
// changes the display mode and given back to the window afterwards.
namespace fw {

struct WindowBounds {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

}  // namespace fw
