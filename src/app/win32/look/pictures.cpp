/*
 * Paints the program's background and decorative pictures: the main window's background bitmap,
 * the information and splash pictures, the small windows' backgrounds, and text with a fading
 * mirror image. Each picture first draws its shapes into a PixelCanvas in device pixels, scaling
 * design sizes by the theme's DPI over 96. It then copies that canvas to the DC with DrawCanvas
 * and only afterwards draws text with GDI, so the text lies on top. DesignText places those texts
 * in design units relative to the picture's area. Frame, Gauge and Bars are shared shapes, reused
 * at different positions and scales.
 */
#include "app/win32/look/pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/win32/look/drawing.h"
#include "app/win32/look/theme.h"
#include "common/pixel_canvas.h"
#include "common/text.h"

namespace fw::win32 {

namespace {

// Texts placed in design units inside a picture's area.
class DesignText {
public:
    // Holds the theme by reference, so an instance must not outlive the theme. Every use here is a
    // local inside one paint call.
    DesignText(HDC dc, const RECT& area, const Theme& theme)
        : dc_(dc), area_(area), theme_(theme) {}
    void operator()(int left, int top, int width, int height, const std::string& line, HFONT font,
                    COLORREF colour, UINT format = DT_LEFT | DT_TOP | DT_WORDBREAK) const {
        // The box is scaled from design units first and then moved by the area's origin, so (0, 0)
        // is the picture's top-left corner.
        RECT box = theme_.ScaleBox(left, top, width, height);
        ::OffsetRect(&box, area_.left, area_.top);
        // DT_NOPREFIX is always added, so an ampersand in these texts is shown and never makes an
        // underline.
        DrawTextIn(dc_, line, box, format | DT_NOPREFIX, font, colour);
    }

private:
    HDC dc_;
    RECT area_;
    const Theme& theme_;
};

// The three bar colours of the results chart, used as the program's accent.
constexpr Rgb kMinimumBar{255, 106, 106};
constexpr Rgb kAverageBar{252, 185, 124};
constexpr Rgb kMaximumBar{103, 165, 1};

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// A frame one pixel wide along the picture's edge. Only the edge rows and
// columns are sampled: no other pixel holds any of it.
void Frame(PixelCanvas& canvas, Rgb colour) {
    const double w = canvas.Width();
    const double h = canvas.Height();
    const auto edge = [&](double x, double y) { return x < 1 || y < 1 || x > w - 1 || y > h - 1; };
    const auto shade = [&](double, double) { return colour; };
    canvas.Fill(0, 0, w, 1, edge, shade);
    canvas.Fill(0, h - 1, w, h, edge, shade);
    // The side strips run from 1 to h - 1, so the corner pixels, already filled by the top and
    // bottom strips, are not blended a second time.
    canvas.Fill(0, 1, 1, h - 1, edge, shade);
    canvas.Fill(w - 1, 1, w, h - 1, edge, shade);
}

// Faint concentric arcs, the kind of shape a speedometer has.
void Gauge(PixelCanvas& canvas, double cx, double cy, double radius, double scale) {
    const Rgb frame = ToRgb(colours::kFrame);
    for (int i = 0; i < 4; ++i) {
        // Each arc is 16 scaled pixels inside the one before, and each is fainter, at alphas 0.35,
        // 0.28, 0.21 and 0.14.
        canvas.Arc(cx, cy, radius - i * 16 * scale, 1.2 * scale, 180, 180, frame, 0.35 - i * 0.07);
    }
    for (int tick = 0; tick <= 12; ++tick) {
        // The 13 ticks span angles from pi to 2 pi. There the sine is zero or negative, so in
        // screen coordinates the ticks fan across the half above the centre.
        const double angle = 3.14159265358979 * (1.0 + tick / 12.0);
        const double inner = radius + 5 * scale;
        // Every third tick (0, 3, 6, 9 and 12) is longer, reaching 14 scaled pixels past the
        // radius instead of 9. Every tick starts 5 past it.
        const double outer = radius + (tick % 3 == 0 ? 14 : 9) * scale;
        canvas.Line({cx + std::cos(angle) * inner, cy + std::sin(angle) * inner},
                    {cx + std::cos(angle) * outer, cy + std::sin(angle) * outer}, 1.4 * scale,
                    frame, 0.45);
    }
}

// Three rising bars in the chart's colours, the program's mark.
void Bars(PixelCanvas& canvas, double left, double bottom, double unit, double alpha) {
    const Rgb colours[] = {kMinimumBar, kAverageBar, kMaximumBar};
    const double heights[] = {1.6, 2.5, 3.6};
    for (int i = 0; i < 3; ++i) {
        // The bars are one unit wide and step 1.3 units apart, leaving a gap of 0.3 units.
        const double x = left + i * unit * 1.3;
        // The heights are in units up from bottom. With unit 9 they are 14.4, 22.5 and 32.4
        // pixels. Each bar shades from its colour mixed 25% toward white at the top to 25% toward
        // black at the bottom.
        canvas.RoundRectGradient(x, bottom - heights[i] * unit, x + unit, bottom, unit * 0.18,
                                 Mix(colours[i], {255, 255, 255}, 0.25),
                                 Mix(colours[i], {0, 0, 0}, 0.25), alpha);
    }
}

void DrawBrand(HDC dc, int left, int top, const Theme& theme, int titlePixels) {
    const HFONT title = theme.Tahoma(titlePixels, true);
    const SIZE extent = MeasureText(title, "Framewright");
    // The box is 4 pixels wider than the measured text, so the text is not clipped or wrapped at
    // its last glyph.
    RECT area{left, top, left + extent.cx + 4, top + extent.cy};
    RECT shadow = area;
    ::OffsetRect(&shadow, 1, 1);
    // A black copy is drawn one pixel down and right before the light text, forming a drop shadow.
    DrawTextIn(dc, "Framewright", shadow, DT_LEFT | DT_TOP | DT_SINGLELINE, title, RGB(0, 0, 0));
    DrawTextIn(dc, "Framewright", area, DT_LEFT | DT_TOP | DT_SINGLELINE, title,
               RGB(226, 230, 236));
}

}  // namespace

Bitmap MakeMainBackground(SIZE size, const Theme& theme) {
    // The scale from design pixels to device pixels. At 144 DPI it is 1.5, so a rule at design y
    // 64 lands at y 96.
    const double s = theme.Dpi() / 96.0;
    PixelCanvas canvas(size.cx, size.cy);
    canvas.VerticalGradient(0, size.cy, {20, 24, 32}, {2, 3, 5});
    // A band of light behind the heading and a cool glow in the upper right.
    canvas.Glow(size.cx * 0.18, -20 * s, 260 * s, {40, 80, 130}, 0.35);
    canvas.Glow(size.cx * 0.92, 30 * s, 200 * s, {28, 81, 128}, 0.30);
    // The gauge's centre lies just below the bottom edge, so only the upper parts of its arcs and
    // ticks show.
    Gauge(canvas, size.cx * 0.86, size.cy * 1.02, 230 * s, s);
    // The heading's rule and the footer's.
    canvas.Line({14 * s, 64 * s}, {size.cx - 14 * s, 64 * s}, 1.0, {28, 81, 128}, 0.8);
    canvas.Line({14 * s, size.cy - 36 * s}, {size.cx - 14 * s, size.cy - 36 * s}, 1.0,
                {28, 81, 128}, 0.5);
    // The separator between the group bar and the pages.
    canvas.Line({146 * s, 76 * s}, {146 * s, 404 * s}, 1.0, {28, 81, 128}, 0.9);
    Bars(canvas, 16 * s, 50 * s, 9 * s, 1.0);

    WindowDc screen(nullptr);
    // The bitmap is compatible with the screen's DC, so it can be blitted straight onto the
    // window.
    Bitmap bitmap(::CreateCompatibleBitmap(screen.Dc(), size.cx, size.cy));
    const UniqueMemoryDc memory = CompatibleDc(screen.Dc());
    SelectionGuard select(memory.Get(), bitmap.Get());
    // Filling with black first gives the canvas copy a defined background.
    FillSolid(memory.Get(), RECT{0, 0, size.cx, size.cy}, colours::kBlack);
    DrawCanvas(memory.Get(), 0, 0, canvas);
    // The brand and tagline are drawn with GDI after the canvas, so they lie over the shapes.
    DrawBrand(memory.Get(), theme.Scale(56), theme.Scale(14), theme, 24);
    RECT tagline = theme.ScaleBox(58, 42, 260, 16);
    DrawTextIn(memory.Get(), "Crysis timedemo benchmark", tagline, DT_LEFT | DT_TOP | DT_SINGLELINE,
               theme.Tahoma(11), RGB(110, 150, 190));
    return bitmap;
}

void PaintInfoPicture(HDC dc, const RECT& area, const Theme& theme, const std::string& version) {
    const double s = theme.Dpi() / 96.0;
    PixelCanvas canvas(Width(area), Height(area));
    const double w = canvas.Width();
    const double h = canvas.Height();
    canvas.RoundRect(0, 0, w, h, 10 * s, ToRgb(colours::kFrame));
    canvas.RoundRectGradient(1, 1, w - 1, h - 1, 9 * s, {22, 28, 38}, {6, 7, 10});
    canvas.Glow(w * 0.8, h * 0.2, 150 * s, {28, 81, 128}, 0.35);
    Gauge(canvas, w * 0.78, h * 0.92, 90 * s, s * 0.8);
    // The bars are drawn after the gauge, so they cover its lines where the two overlap.
    Bars(canvas, w * 0.62, h * 0.80, 16 * s, 0.95);
    DrawCanvas(dc, area.left, area.top, canvas);

    // Each text takes left, top, width and height in design units inside the picture. The
    // multi-line texts rely on the default DT_WORDBREAK to wrap within their width.
    const DesignText text(dc, area, theme);
    text(18, 16, 300, 30, "Framewright", theme.Tahoma(24, true), RGB(226, 230, 236));
    text(20, 46, 300, 16, "Benchmark version " + version, theme.Normal(), RGB(110, 150, 190));
    text(20, 76, 180, 80,
         "Measures your graphics card or processor with the game's own timedemo, one run per "
         "resolution, and writes a report with a chart.",
         theme.Normal(), colours::kSilver);
    text(20, 168, 190, 40, "Choose a page on the left to set up a run, then press START.",
         theme.Normal(), RGB(150, 156, 166));
}

void PaintSplashPicture(HDC dc, const RECT& area, const Theme& theme) {
    const double s = theme.Dpi() / 96.0;
    PixelCanvas canvas(Width(area), Height(area));
    const double w = canvas.Width();
    const double h = canvas.Height();
    canvas.VerticalGradient(0, canvas.Height(), {24, 30, 42}, {2, 3, 6});
    canvas.Glow(w * 0.25, h * 0.1, 420 * s, {40, 90, 150}, 0.40);
    canvas.Glow(w * 0.85, h * 0.85, 300 * s, {28, 81, 128}, 0.35);
    // The gauge's centre is at 98% of the height, so most of its arcs lie inside the picture.
    Gauge(canvas, w * 0.74, h * 0.98, 250 * s, s * 1.3);
    Bars(canvas, w * 0.62, h * 0.72, 34 * s, 1.0);
    // Frame and a thin rule under the title.
    Frame(canvas, ToRgb(colours::kFrame));
    canvas.Line({48 * s, 178 * s}, {w * 0.5, 178 * s}, 1.2 * s, ToRgb(colours::kFrame), 1.0);
    DrawCanvas(dc, area.left, area.top, canvas);

    const DesignText text(dc, area, theme);
    text(48, 96, 420, 60, "Framewright", theme.Tahoma(52, true), RGB(232, 236, 242));
    text(52, 150, 420, 24, "Crysis timedemo benchmark", theme.Tahoma(17), RGB(120, 165, 210));
    text(52, 196, 330, 80,
         "Graphics card and processor benchmark built on the game's own timedemo. "
         "Your game files are put back after every run.",
         theme.Tahoma(13), colours::kSilver);
    // The DT_NOPREFIX flag added by DesignText keeps the text exactly as given.
    text(52, 392, 400, 20, "Starting...", theme.Tahoma(12), RGB(130, 136, 146));
    text(52, 410, 400, 20, "Brimvale  \xB7  www.brimvale.example", theme.Tahoma(12),
         RGB(90, 96, 106));
}

namespace {

// The small windows' common ground: the dark gradient, the glow, the frame,
// the rule under the heading and the bars beside it.
void PaintSmallWindowFrame(HDC dc, const RECT& area, const Theme& theme) {
    const double s = theme.Dpi() / 96.0;
    PixelCanvas canvas(Width(area), Height(area));
    const double w = canvas.Width();
    canvas.VerticalGradient(0, canvas.Height(), {22, 27, 36}, {3, 4, 6});
    canvas.Glow(w * 0.9, 0, 160 * s, {28, 81, 128}, 0.35);
    Frame(canvas, ToRgb(colours::kFrame));
    canvas.Line({8 * s, 52 * s}, {w - 8 * s, 52 * s}, 1.0, ToRgb(colours::kFrame), 0.9);
    Bars(canvas, 10 * s, 40 * s, 6 * s, 1.0);
    DrawCanvas(dc, area.left, area.top, canvas);
}

}  // namespace

void PaintPickerBackground(HDC dc, const RECT& area, const Theme& theme) {
    // The shared frame is painted first, and each window's own texts are then drawn over it.
    PaintSmallWindowFrame(dc, area, theme);
    const DesignText text(dc, area, theme);
    text(38, 12, 160, 20, "Display modes", theme.Tahoma(15, true), RGB(226, 230, 236));
    text(38, 31, 160, 16, "of your primary display", theme.Normal(), RGB(110, 150, 190));
    text(144, 148, 78, 120, "Tick a mode and press Add to use it as the custom resolution.",
         theme.Normal(), RGB(150, 156, 166));
}

void PaintCompareBackground(HDC dc, const RECT& area, const Theme& theme) {
    PaintSmallWindowFrame(dc, area, theme);
    const DesignText text(dc, area, theme);
    text(38, 12, 300, 20, "Compare results", theme.Tahoma(15, true), RGB(226, 230, 236));
    text(38, 31, 420, 16, "Tick two or more saved results and press Compare.", theme.Normal(),
         RGB(110, 150, 190));
}

void PaintShareBackground(HDC dc, const RECT& area, const Theme& theme) {
    PaintSmallWindowFrame(dc, area, theme);
    const DesignText text(dc, area, theme);
    text(38, 12, 300, 20, "Share results", theme.Tahoma(15, true), RGB(226, 230, 236));
    text(38, 31, 600, 16,
         "Tick saved results and press Upload. A click on a page address opens it.", theme.Normal(),
         RGB(110, 150, 190));
    // The field captions are single lines centred vertically in their boxes, instead of wrapped
    // and top-aligned like the other texts.
    const UINT caption = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    text(8, 62, 78, 20, "Hub address:", theme.Normal(), colours::kSilver, caption);
    text(430, 62, 68, 20, "Rig token:", theme.Normal(), colours::kSilver, caption);
}

void PaintReflectedText(HDC dc, const RECT& area, const std::string& text, HFONT font,
                        COLORREF colour, int reflection) {
    const SIZE extent = MeasureText(font, text);
    // The width has 4 pixels of slack beyond the measured extent, as in DrawBrand. Empty text
    // measures zero high, and then nothing is drawn.
    const int width = extent.cx + 4;
    const int height = extent.cy;
    if (width <= 0 || height <= 0) {
        return;
    }
    // The text rendered white on black gives how much of each pixel it
    // covers; the picture is then the colour at that coverage, upright and,
    // fading, upside down, laid over whatever is already there.
    void* bits = nullptr;
    // A top-down bitmap stores row 0 first, so pixel (x, y) is at index y * width + x in bits. The
    // pointer stays valid while bitmap is alive, which lasts to the end of this function.
    const Bitmap bitmap = MakeTopDownBitmap(dc, width, height, bits);
    if (!bitmap) {
        return;
    }
    const UniqueMemoryDc memory = CompatibleDc(dc);
    {
        SelectionGuard select(memory.Get(), bitmap.Get());
        FillSolid(memory.Get(), RECT{0, 0, width, height}, colours::kBlack);
        DrawTextIn(memory.Get(), text, RECT{0, 0, width, height},
                   DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX, font, colours::kWhite);
        ::GdiFlush();
    }
    const auto* mask = static_cast<const std::uint32_t*>(bits);
    auto coverage = [&](int x, int y) {
        const std::uint32_t p = mask[static_cast<size_t>(y) * width + x];
        // Coverage is the mean of the three colour channels scaled to 0..1. A pure white pixel
        // gives 1, black gives 0, and an anti-aliased edge pixel falls in between.
        return (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / (3.0 * 255.0);
    };
    PixelCanvas picture(width, height + reflection);
    const Rgb shade = ToRgb(colour);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.Blend(x, y, shade, coverage(x, y));
        }
    }
    // The mirror hangs from the bottom of the text's box, as on a glossy floor.
    for (int y = 0; y < reflection && y < height; ++y) {
        // The fade falls linearly from 0.38 at the first mirrored row toward 0. With reflection
        // 10, row 0 blends at 0.38 and row 5 at 0.19. Row y mirrors source row height - 1 - y.
        const double fade = 0.38 * (1.0 - static_cast<double>(y) / reflection);
        for (int x = 0; x < width; ++x) {
            picture.Blend(x, height + y, shade, coverage(x, height - 1 - y) * fade);
        }
    }
    // The picture is centred horizontally in the area and hangs from the area's top. Its mirror
    // rows extend below the text by reflection pixels.
    DrawCanvas(dc, area.left + (Width(area) - width) / 2, area.top, picture);
}

}  // namespace fw::win32
