/*
 * GDI helpers for painting. DrawCanvas copies a PixelCanvas's 32-bit pixels into a top-down DIB
 * section from MakeTopDownBitmap and alpha-blends it onto the target. FillSolid, FrameSolid,
 * DrawTextIn and MeasureText wrap GDI calls and put back the DC settings they change.
 * PaintParentBackground has the parent print itself into a child's DC through a shifted origin.
 * CachedPicture keeps a screen-compatible bitmap that is rebuilt only when its size changes or
 * after Clear, and DrawGlyph draws icons from a 16-unit design grid onto a PixelCanvas.
 */
#include "app/win32/look/drawing.h"

#include <algorithm>
#include <vector>

#include "common/text.h"
#include "platform/win32/gdi_handles.h"

namespace fw::win32 {

void DrawCanvas(HDC dc, int x, int y, const PixelCanvas& canvas) {
    // An empty canvas draws nothing and makes no bitmap.
    if (canvas.Width() == 0 || canvas.Height() == 0) {
        return;
    }
    void* bits = nullptr;
    const Bitmap bitmap = MakeTopDownBitmap(dc, canvas.Width(), canvas.Height(), bits);
    if (!bitmap) {
        return;
    }
    // Each pixel is copied unchanged as one 32-bit value; a 20×10 canvas copies 200 values.
    std::copy_n(canvas.Data(), static_cast<size_t>(canvas.Width()) * canvas.Height(),
                static_cast<std::uint32_t*>(bits));
    const UniqueMemoryDc source = CompatibleDc(dc);
    SelectionGuard select(source.Get(), bitmap.Get());
    // With AC_SRC_ALPHA, AlphaBlend takes each pixel as premultiplied by its alpha; a constant
    // alpha of 255 leaves per-pixel alpha as the only transparency.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(dc, x, y, canvas.Width(), canvas.Height(), source.Get(), 0, 0, canvas.Width(),
                 canvas.Height(), blend);
}

Bitmap MakeTopDownBitmap(HDC dc, int width, int height, void*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bits = nullptr;
    Bitmap bitmap(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // A missing pixel pointer drops the bitmap too, so callers test the Bitmap alone and never
    // write through null.
    if (bits == nullptr) {
        bitmap.Reset();
    }
    return bitmap;
}

void FillSolid(HDC dc, const RECT& area, COLORREF colour) {
    // ExtTextOutW with ETO_OPAQUE and no text fills the rectangle with the background colour, so
    // no brush is needed; the old colour is then restored.
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void FrameSolid(HDC dc, const RECT& area, COLORREF colour, int width) {
    // Example: area {0,0,10,6} with width 2 fills rows 0–1 and 4–5 and columns 0–1 and 8–9;
    // corners are filled twice in the same colour.
    const RECT top{area.left, area.top, area.right, area.top + width};
    const RECT bottom{area.left, area.bottom - width, area.right, area.bottom};
    const RECT left{area.left, area.top, area.left + width, area.bottom};
    const RECT right{area.right - width, area.top, area.right, area.bottom};
    for (const RECT& side : {top, bottom, left, right}) {
        FillSolid(dc, side, colour);
    }
}

void DrawTextIn(HDC dc, const std::string& text, RECT area, UINT format, HFONT font,
                COLORREF colour) {
    const std::wstring wide = WideFromCp1252(text);
    SelectionGuard select(dc, font);
    // Background mode and text colour are restored after drawing, so the caller's DC keeps its
    // settings.
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, colour);
    ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, format);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
}

SIZE MeasureText(HFONT font, const std::string& text, int wrapWidth) {
    // Measured on the screen DC, so no window is needed.
    WindowDc screen(nullptr);
    SelectionGuard select(screen.Dc(), font);
    // Empty text is measured as one space, so the result still has a line's height.
    const std::wstring wide = WideFromCp1252(text.empty() ? std::string(" ") : text);
    // Without wrapping the rectangle starts 0 wide and DT_CALCRECT widens it to the text; with
    // wrapping the width fixes the line length and only the height is computed.
    RECT area{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    const UINT format = DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    ::DrawTextW(screen.Dc(), wide.c_str(), static_cast<int>(wide.size()), &area, format);
    return {area.right - area.left, area.bottom - area.top};
}

void PaintParentBackground(HWND child, HDC dc) {
    const HWND parent = ::GetParent(child);
    if (parent == nullptr) {
        return;
    }
    // Example: a child at (30,40) in its parent shifts the viewport by (-30,-40), so the parent's
    // point (30,40) lands at the child's (0,0).
    POINT origin{0, 0};
    ::MapWindowPoints(child, parent, &origin, 1);
    POINT old{};
    ::OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    ::SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

void CachedPicture::Paint(HDC dc, SIZE size,
                          const std::function<void(HDC dc, const RECT& area)>& make) {
    // A zero or negative size draws nothing and keeps the cached bitmap.
    if (size.cx <= 0 || size.cy <= 0) {
        return;
    }
    WindowDc screen(nullptr);
    // Rebuilt only on first use, after Clear, or when either dimension differs; otherwise the
    // stored picture is copied without calling make.
    if (!bitmap_ || size.cx != size_.cx || size.cy != size_.cy) {
        // Made compatible with the screen rather than with dc, whose own format is not known here.
        bitmap_ = Bitmap(::CreateCompatibleBitmap(screen.Dc(), size.cx, size.cy));
        size_ = size;
        const UniqueMemoryDc memory = CompatibleDc(screen.Dc());
        SelectionGuard select(memory.Get(), bitmap_.Get());
        make(memory.Get(), RECT{0, 0, size.cx, size.cy});
    }
    const UniqueMemoryDc memory = CompatibleDc(screen.Dc());
    SelectionGuard select(memory.Get(), bitmap_.Get());
    ::BitBlt(dc, 0, 0, size.cx, size.cy, memory.Get(), 0, 0, SRCCOPY);
}

void DrawGlyph(PixelCanvas& canvas, Glyph glyph, double cx, double cy, double size, Rgb colour) {
    // Example: size 24 gives u = 1.5, so design point (8,8) maps to (cx,cy) and (0,0) maps to
    // (cx-12,cy-12).
    const double u = size / 16.0;  // glyphs are designed on a 16-unit square
    auto p = [&](double x, double y) { return PointF{cx + (x - 8) * u, cy + (y - 8) * u}; };
    // The stroke is never thinner than 1.2 pixels; with u = 1.5 it is 2.4.
    const double stroke = std::max(1.2, 1.6 * u);
    switch (glyph) {
        case Glyph::None:
            break;
        case Glyph::Folder:
            canvas.Polygon({p(1, 4), p(6, 4), p(7.5, 5.5), p(15, 5.5), p(15, 13.5), p(1, 13.5)},
                           colour);
            // The lower body is painted again in the colour mixed with white by 0.35, which leaves
            // the tab and the strip above it in the plain colour.
            canvas.Polygon({p(1, 7), p(15, 7), p(15, 13.5), p(1, 13.5)},
                           Mix(colour, {255, 255, 255}, 0.35));
            break;
        case Glyph::Question:
        // Question and Help share one picture.
        case Glyph::Help:
            canvas.Ring(cx, cy, 6.6 * u, stroke, colour);
            canvas.Arc(p(8, 6.2).x, p(8, 6.2).y, 2.2 * u, stroke, 180, 250, colour);
            canvas.Line(p(8.6, 8.2), p(8, 9.6), stroke, colour);
            canvas.FillCircle(p(8, 11.8).x, p(8, 11.8).y, 1.05 * u + 0.3, colour);
            break;
        case Glyph::Globe:
            // A ring with a horizontal and a vertical line, plus two wide arcs centred 9 units
            // below and above the middle for the curved lines.
            canvas.Ring(cx, cy, 6.6 * u, stroke, colour);
            canvas.Line(p(1.6, 8), p(14.4, 8), stroke * 0.8, colour);
            canvas.Line(p(8, 1.6), p(8, 14.4), stroke * 0.8, colour);
            canvas.Arc(cx, cy + 9 * u, 11 * u, stroke * 0.7, 235, 70, colour);
            canvas.Arc(cx, cy - 9 * u, 11 * u, stroke * 0.7, 55, 70, colour);
            break;
        case Glyph::Refresh:
            canvas.Arc(cx, cy, 5.8 * u, stroke, 200, 250, colour);
            canvas.Polygon({p(12.6, 1.6), p(14.6, 7.0), p(9.2, 6.0)}, colour);
            break;
        case Glyph::Close:
            canvas.Line(p(4, 4), p(12, 12), stroke, colour);
            canvas.Line(p(12, 4), p(4, 12), stroke, colour);
            break;
        case Glyph::Minimize:
            canvas.Line(p(4, 12), p(12, 12), stroke, colour);
            break;
        case Glyph::Play:
            canvas.Polygon({p(4.5, 2.5), p(13.5, 8), p(4.5, 13.5)}, colour);
            break;
        case Glyph::Monitor:
            canvas.Polygon({p(1, 2), p(15, 2), p(15, 11), p(1, 11)}, colour);
            canvas.Polygon({p(2.5, 3.5), p(13.5, 3.5), p(13.5, 9.5), p(2.5, 9.5)}, {0, 0, 0}, 0.75);
            canvas.Polygon({p(6, 11), p(10, 11), p(11, 14), p(5, 14)}, colour);
            break;
        case Glyph::Sliders:
            // Three rails, each with a knob at a different x position.
            for (double y : {3.5, 8.0, 12.5}) {
                canvas.Line(p(1.5, y), p(14.5, y), stroke * 0.7, colour);
            }
            canvas.FillCircle(p(5, 3.5).x, p(5, 3.5).y, 2.1 * u, colour);
            canvas.FillCircle(p(11, 8).x, p(11, 8).y, 2.1 * u, colour);
            canvas.FillCircle(p(7, 12.5).x, p(7, 12.5).y, 2.1 * u, colour);
            break;
        case Glyph::Pencil:
            canvas.Polygon({p(11, 1.5), p(14.5, 5), p(5.5, 14), p(2, 10.5)}, colour);
            canvas.Polygon({p(2, 10.5), p(5.5, 14), p(1.2, 14.8)},
                           Mix(colour, {255, 255, 255}, 0.4));
            break;
        case Glyph::Terminal:
            canvas.Line(p(2.5, 4), p(7, 8), stroke, colour);
            canvas.Line(p(7, 8), p(2.5, 12), stroke, colour);
            canvas.Line(p(9, 12.5), p(14, 12.5), stroke, colour);
            break;
        case Glyph::Book:
            canvas.Polygon({p(1.5, 3), p(7.4, 4), p(7.4, 14), p(1.5, 13)}, colour);
            canvas.Polygon({p(8.6, 4), p(14.5, 3), p(14.5, 13), p(8.6, 14)}, colour);
            break;
        case Glyph::House:
            canvas.Polygon({p(8, 1.5), p(15, 8), p(1, 8)}, colour);
            canvas.Polygon({p(3, 7.5), p(13, 7.5), p(13, 14.5), p(3, 14.5)}, colour);
            canvas.Polygon({p(6.6, 10), p(9.4, 10), p(9.4, 14.5), p(6.6, 14.5)}, {0, 0, 0}, 0.8);
            break;
        case Glyph::Info:
            canvas.Ring(cx, cy, 6.6 * u, stroke, colour);
            canvas.FillCircle(p(8, 4.8).x, p(8, 4.8).y, 1.1 * u + 0.3, colour);
            canvas.Line(p(8, 7.4), p(8, 11.8), stroke * 1.1, colour);
            break;
        case Glyph::Dots:
            // Three dots on one row at y = 10 of the grid.
            for (double x : {3.5, 8.0, 12.5}) {
                canvas.FillCircle(p(x, 10).x, p(x, 10).y, 1.4 * u + 0.2, colour);
            }
            break;
    }
}

}  // namespace fw::win32
