#pragma once
// A check list whose lines show columns under captions painted above the
// list (the comparison's and the sharing's lists of saved results).
#include <windows.h>

#include <span>
#include <string>

namespace fw::win32 {

class Theme;

struct ListColumns {
    RECT list;        // the list's place in the window, design pixels
    int checkColumn;  // the tick's width before the first column
    // Design widths of the columns after the tick; the last column takes the rest.
    std::span<const int> widths;
    std::span<const char* const> captions;
};

// The line as the list holds it: the columns, separated, so that a reader of
// the list's texts sees what the line shows.
std::string JoinedColumns(std::span<const std::string> cells);

// The captions over the list, on the window's background.
void PaintColumnCaptions(HDC dc, const RECT& area, const Theme& theme, const ListColumns& columns);

// One line's cells in `colour`, the last in `lastColour`. A damaged result's
// reason, its second cell, takes the whole rest of the line.
void PaintColumnCells(HDC dc, const RECT& line, const Theme& theme, const ListColumns& columns,
                      std::span<const std::string> cells, bool damaged, COLORREF colour,
                      COLORREF lastColour);

}  // namespace fw::win32
