/*
 * Lays out a columned check list. PaintColumnCaptions draws the captions in a strip above the
 * list. PaintColumnCells draws one line's cells with the same scaled widths, starting after the
 * tick column. A caption without a width, and the last cell, run to the list's right edge.
 */
#include "app/win32/kit/list_columns.h"

#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"
#include "common/text.h"

namespace fw::win32 {

std::string JoinedColumns(std::span<const std::string> cells) {
    return JoinWith(cells, " | ");
}

void PaintColumnCaptions(HDC dc, const RECT& area, const Theme& theme, const ListColumns& columns) {
    const RECT& list = columns.list;
    // The caption strip is 18 design pixels tall and ends at the list's top. Its left edge is 2
    // past the list's left, after the tick column.
    RECT cell{area.left + theme.Scale(list.left + 2 + columns.checkColumn),
              area.top + theme.Scale(list.top - 18), 0, area.top + theme.Scale(list.top)};
    for (size_t i = 0; i < columns.captions.size(); ++i) {
        cell.right = i < columns.widths.size() ? cell.left + theme.Scale(columns.widths[i])
                                               : area.left + theme.Scale(list.right);
        DrawTextIn(dc, columns.captions[i], cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, theme.Normal(),
                   RGB(110, 150, 190));
        cell.left = cell.right;
    }
}

void PaintColumnCells(HDC dc, const RECT& line, const Theme& theme, const ListColumns& columns,
                      std::span<const std::string> cells, bool damaged, COLORREF colour,
                      COLORREF lastColour) {
    RECT cell = line;
    cell.left += theme.Scale(columns.checkColumn);
    for (size_t i = 0; i < cells.size(); ++i) {
        // On a damaged line the second cell counts as last. With three cells, drawing stops at i
        // == 1, and the reason takes the rest of the line.
        const bool last = i + 1 == cells.size() || (damaged && i == 1);
        cell.right = last || i >= columns.widths.size()
                         ? line.right
                         : cell.left + theme.Scale(columns.widths[i]) - theme.Scale(4);
        DrawTextIn(dc, cells[i], cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                   theme.Normal(), last && !damaged ? lastColour : colour);
        if (last) {
            break;
        }
        // The next cell starts a full column width on, gap included.
        cell.left += theme.Scale(columns.widths[i]);
    }
}

}  // namespace fw::win32
