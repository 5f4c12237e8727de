/*
 * Paints the owner-drawn check items and builds the painters for each kind of button. Every Face
 * function returns a ButtonPainter lambda that captures the theme by reference, so the theme must
 * outlive the painter. All of them except LinkFace also capture a shared FaceCanvases cache, which
 * copies of one painter share. On each paint such a lambda fetches the anti-aliased background for
 * the button's size and look, making it on first use, and copies it to the DC with DrawCanvas. It
 * then draws GDI text and, when focused, a dotted frame over it. Text and focus stay out of the
 * cache because its key holds only the size and four look flags.
 */
#include "app/win32/look/faces.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "app/win32/look/theme.h"
#include "platform/win32/gdi_handles.h"

namespace fw::win32 {

namespace {

constexpr Rgb kWhiteRgb{255, 255, 255};

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// The pictures a face has drawn, by size and look. A face is drawn again at
// every paint of its button, and its anti-aliased shapes cost far more than
// copying a picture made before (the window's first paint drew them all).
class FaceCanvases {
public:
    // Returns the cached picture for this size and look, calling make only on a miss. Entries are
    // only ever added, never removed or replaced, so the returned reference stays valid for the
    // cache's lifetime.
    template <typename Make>
    const PixelCanvas& Get(const RECT& area, const ButtonLook& look, Make&& make) {
        // Packs the four flags into bits so each combination is its own key. For example, an
        // enabled hot button that is 100 by 24 gives the key (100, 24, 1|4 = 5). The focused flag
        // is not in the key, so focus must be drawn outside the cached picture.
        const Key key{Width(area), Height(area),
                      (look.hot ? 1 : 0) | (look.pressed ? 2 : 0) | (look.enabled ? 4 : 0) |
                          (look.checked ? 8 : 0)};
        auto found = canvases_.find(key);
        if (found == canvases_.end()) {
            // emplace returns the new entry's iterator, so the lookup and the insert share one
            // path to the return.
            found = canvases_.emplace(key, make()).first;
        }
        return found->second;
    }

private:
    using Key = std::tuple<int, int, int>;
    // Ordered by width, then height, then the look bits, through std::tuple's comparison.
    std::map<Key, PixelCanvas> canvases_;
};

using SharedCanvases = std::shared_ptr<FaceCanvases>;

COLORREF TextColour(const ButtonLook& look) {
    return look.enabled ? colours::kSilver : colours::kDisabledText;
}

// A dotted focus frame in the hot colour, readable on black.
void PaintFocus(HDC dc, RECT area) {
    // PS_ALTERNATE works only with a cosmetic pen one pixel wide and sets every other pixel, which
    // gives the dotted line.
    LOGBRUSH dots{BS_SOLID, colours::kHot, 0};
    Pen pen(::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &dots, 0, nullptr));
    SelectionGuard selectPen(dc, pen.Get());
    // The null brush leaves the inside of the rectangle unfilled, so the face and text under it
    // stay visible.
    SelectionGuard selectBrush(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, area.left, area.top, area.right, area.bottom);
}

// The disabled state wins over pressed and hot, and pressed wins over hot.
Rgb BorderFor(const ButtonLook& look) {
    if (!look.enabled) {
        return {50, 56, 66};
    }
    if (look.pressed) {
        return ToRgb(colours::kHighlight);
    }
    return look.hot ? ToRgb(colours::kHot) : ToRgb(colours::kFrame);
}

// A dark rounded face with a one-pixel border, the base of push and tool buttons.
PixelCanvas MakeDarkFace(const RECT& area, const ButtonLook& look, const Theme& theme) {
    // Drawing the border as a full rounded rectangle and then covering all but its outer pixel
    // with the inset gradient leaves a border one pixel wide.
    PixelCanvas canvas(Width(area), Height(area));
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double radius = theme.Scale(3);
    canvas.RoundRect(0, 0, w, h, radius, BorderFor(look));
    // Pressed swaps the gradient to dark on top and lighter below, so the face looks sunk. The
    // normal and hot looks run light to dark.
    const Rgb top = look.pressed ? Rgb{22, 26, 32} : look.hot ? Rgb{50, 57, 70} : Rgb{40, 45, 55};
    const Rgb bottom = look.pressed ? Rgb{34, 39, 48}
                       : look.hot   ? Rgb{30, 35, 44}
                                    : Rgb{22, 25, 31};
    // The inner radius is one less than the outer so the border keeps an even width around the
    // corners. It is clamped at zero for when Scale(3) yields less than 1.
    canvas.RoundRectGradient(1, 1, w - 1, h - 1, std::max(0.0, radius - 1),
                             look.enabled ? top : Rgb{24, 26, 30},
                             look.enabled ? bottom : Rgb{18, 20, 24});
    return canvas;
}

void PaintDarkFace(HDC dc, const RECT& area, const ButtonLook& look, const Theme& theme,
                   FaceCanvases& canvases) {
    // The lambda runs only on a cache miss, while area, look and theme are still in scope.
    DrawCanvas(dc, area.left, area.top,
               canvases.Get(area, look, [&] { return MakeDarkFace(area, look, theme); }));
}

}  // namespace

// The box is drawn fresh on every call without a cache, into a canvas of its own that is then
// copied to the DC at (left, top).
void PaintCheckBox(HDC dc, int left, int top, int size, const ButtonLook& look, bool radio) {
    // One pixel more than size, so that shapes reaching coordinate size still have a pixel for
    // their far edge.
    PixelCanvas canvas(size + 1, size + 1);
    const double s = size;
    const Rgb border = !look.enabled ? Rgb{52, 58, 68}
                       : look.hot    ? ToRgb(colours::kHot)
                                     : ToRgb(colours::kFrame);
    const Rgb fill = look.enabled ? Rgb{18, 21, 27} : Rgb{14, 15, 18};
    const Rgb mark = look.enabled ? ToRgb(colours::kHighlight) : Rgb{60, 80, 60};
    if (radio) {
        canvas.FillCircle(s / 2, s / 2, s / 2, border);
        // The inner disc is 1.2 pixels smaller than the outer one, which leaves a ring. With size
        // 13 the centre is at 6.5, the ring runs from 5.3 to 6.5 and the checked dot has radius
        // 3.25.
        canvas.FillCircle(s / 2, s / 2, s / 2 - 1.2, fill);
        if (look.checked) {
            canvas.FillCircle(s / 2, s / 2, s / 4, mark);
        }
    } else {
        canvas.RoundRect(0, 0, s, s, s / 6, border);
        // Inset by 1.2 on each side, so the border shows as a thin rounded frame.
        canvas.RoundRect(1.2, 1.2, s - 1.2, s - 1.2, s / 8, fill);
        if (look.checked) {
            // The stroke grows with the box but never falls below 1.6 pixels. At size 13 it is
            // max(1.6, 1.857) = 1.857.
            const double stroke = std::max(1.6, s / 7);
            // The tick is two strokes in fractions of the box. It goes down from (0.24, 0.52) to
            // (0.43, 0.72) and then up to (0.78, 0.28).
            canvas.Line({s * 0.24, s * 0.52}, {s * 0.43, s * 0.72}, stroke, mark);
            canvas.Line({s * 0.43, s * 0.72}, {s * 0.78, s * 0.28}, stroke, mark);
        }
    }
    DrawCanvas(dc, left, top, canvas);
}

void PaintCheckItem(HDC dc, const RECT& area, const ButtonLook& look, const std::string& text,
                    const Theme& theme, bool radio) {
    const int box = theme.Scale(13);
    // Centres the box vertically. With an area 24 high and a box of 13, top is area.top + 5,
    // because integer division drops the half pixel.
    const int top = area.top + (Height(area) - box) / 2;
    PaintCheckBox(dc, area.left + 1, top, box, look, radio);
    RECT label = area;
    // The caption starts after the box and a gap of Scale(6).
    label.left += box + theme.Scale(6);
    DrawTextIn(
        dc, text, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, theme.Normal(),
        look.enabled ? (look.hot ? colours::kWhite : colours::kSilver) : colours::kDisabledText);
    if (look.focused) {
        const SIZE extent = MeasureText(theme.Normal(), text);
        // The focus frame hugs the text plus 2 pixels on each side, but never runs past the
        // label's right edge. Vertically it follows the box, not the text.
        RECT focus{label.left - 2, top - 2, std::min<LONG>(label.right, label.left + extent.cx + 2),
                   top + box + 2};
        PaintFocus(dc, focus);
    }
}

ButtonPainter PushFace(const Theme& theme) {
    // The cache is held by shared_ptr so the lambda stays copyable, as a ButtonPainter must be.
    return [&theme, canvases = std::make_shared<FaceCanvases>()](
               HDC dc, const RECT& area, const ButtonLook& look, const std::string& text) {
        PaintDarkFace(dc, area, look, theme, *canvases);
        // A pressed button shifts its caption one pixel right and down, matching the sunk face.
        RECT label = area;
        if (look.pressed) {
            ::OffsetRect(&label, 1, 1);
        }
        DrawTextIn(dc, text, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, theme.Normal(),
                   look.enabled ? (look.hot ? colours::kWhite : colours::kSilver)
                                : colours::kDisabledText);
        if (look.focused) {
            // Insets the focus frame by Scale(3) so it sits inside the border.
            RECT focus = area;
            ::InflateRect(&focus, -theme.Scale(3), -theme.Scale(3));
            PaintFocus(dc, focus);
        }
    };
}

ButtonPainter ToolFace(const Theme& theme, Glyph glyph) {
    // Two caches are needed because the face and the glyph picture are looked up with the same
    // size-and-look key, and one map would hand back the wrong picture.
    return [&theme, glyph, faces = std::make_shared<FaceCanvases>(),
            glyphs = std::make_shared<FaceCanvases>()](
               HDC dc, const RECT& area, const ButtonLook& look, const std::string& text) {
        PaintDarkFace(dc, area, look, theme, *faces);
        // Without a glyph the caption is drawn as text, so the glyph cache is never touched.
        if (glyph == Glyph::None) {
            RECT label = area;
            if (look.pressed) {
                ::OffsetRect(&label, 1, 1);
            }
            DrawTextIn(dc, text, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, theme.Normal(),
                       TextColour(look));
        } else {
            // The glyph is drawn onto its own canvas, which is copied over the face.
            DrawCanvas(dc, area.left, area.top, glyphs->Get(area, look, [&] {
                PixelCanvas canvas(Width(area), Height(area));
                // A folder glyph keeps its own colour whether or not it is hot. Only a disabled
                // folder greys out.
                const Rgb colour = !look.enabled            ? Rgb{80, 84, 92}
                                   : glyph == Glyph::Folder ? Rgb{236, 190, 80}
                                   : look.hot               ? kWhiteRgb
                                                            : ToRgb(colours::kSilver);
                // The pressed flag is in the cache key, so the pressed glyph, shifted one pixel,
                // is cached apart from the unpressed one.
                const double shift = look.pressed ? 1 : 0;
                DrawGlyph(canvas, glyph, canvas.Width() / 2.0 + shift,
                          canvas.Height() / 2.0 + shift, theme.Scale(13), colour);
                return canvas;
            }));
        }
        if (look.focused) {
            RECT focus = area;
            ::InflateRect(&focus, -theme.Scale(3), -theme.Scale(3));
            PaintFocus(dc, focus);
        }
    };
}

ButtonPainter GlassFace(const Theme& theme) {
    return [&theme, canvases = std::make_shared<FaceCanvases>()](
               HDC dc, const RECT& area, const ButtonLook& look, const std::string& text) {
        DrawCanvas(dc, area.left, area.top, canvases->Get(area, look, [&] {
            PixelCanvas canvas(Width(area), Height(area));
            const double w = canvas.Width();
            const double h = canvas.Height();
            const double radius = theme.Scale(7);
            // Lift brightens a hot face and darkens a pressed one by a fixed amount added to every
            // grey.
            const double lift = look.pressed ? -18 : look.hot ? 14 : 0;
            auto tone = [lift](int base) {
                // Clamping keeps the tone in 0..255. For example, a base of 222 pressed gives 204
                // and hot gives 236. The blue channel is 6 higher, capped at 255, for a cool tint,
                // so base 128 on a hot face gives (142, 142, 148).
                const int value = std::clamp(base + static_cast<int>(lift), 0, 255);
                return Rgb{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value),
                           static_cast<std::uint8_t>(std::min(255, value + 6))};
            };
            // Border, then the lower body, then the glossy upper half.
            canvas.RoundRect(0, 0, w, h, radius, look.hot ? ToRgb(colours::kHot) : Rgb{70, 74, 82});
            // The body runs from tone(128) at the top to tone(178) at the bottom, under the gloss.
            canvas.RoundRectGradient(1, 1, w - 1, h - 1, radius - 1, tone(128), tone(178));
            // Fills only the upper half. The shape test keeps the gloss inside the inner rounded
            // rectangle, so the border and corners stay untouched.
            canvas.Fill(
                1, 1, w - 1, h / 2,
                [&](double x, double y) {
                    return PixelCanvas::InsideRoundRect(x, y, 1, 1, w - 1, h - 1, radius - 1);
                },
                [&](double, double y) { return Mix(tone(222), tone(168), (y - 1) / (h / 2)); });
            return canvas;
        }));
        RECT label = area;
        if (look.pressed) {
            ::OffsetRect(&label, 1, 1);
        }
        RECT shadow = label;
        ::OffsetRect(&shadow, 1, 1);
        const HFONT font = theme.Tahoma(16);
        // The dark copy one pixel down and right is drawn first, so the white text lands on top
        // and the copy shows as a shadow.
        DrawTextIn(dc, text, shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE, font, RGB(70, 72, 78));
        DrawTextIn(dc, text, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, font, colours::kWhite);
        if (look.focused) {
            RECT focus = area;
            ::InflateRect(&focus, -theme.Scale(4), -theme.Scale(4));
            PaintFocus(dc, focus);
        }
    };
}

ButtonPainter FlatFace(const Theme& theme, Glyph glyph) {
    return [&theme, glyph, canvases = std::make_shared<FaceCanvases>()](
               HDC dc, const RECT& area, const ButtonLook& look, const std::string&) {
        // The caption is ignored. The glyph alone is drawn, and it is cached per look.
        DrawCanvas(dc, area.left, area.top, canvases->Get(area, look, [&] {
            PixelCanvas canvas(Width(area), Height(area));
            // At rest the button has no background at all. Hot adds a white tint at 12% and
            // pressed adds the frame colour at 90%.
            if (look.hot || look.pressed) {
                canvas.RoundRect(0, 0, canvas.Width(), canvas.Height(), theme.Scale(3),
                                 look.pressed ? ToRgb(colours::kFrame) : Rgb{255, 255, 255},
                                 look.pressed ? 0.9 : 0.12);
            }
            // A hot Close glyph turns red, while any other hot glyph uses the hot colour.
            const Rgb colour =
                look.hot ? (glyph == Glyph::Close ? Rgb{255, 120, 110} : ToRgb(colours::kHot))
                         : ToRgb(colours::kSilver);
            // The glyph is sized from the width only, at 80% of it.
            DrawGlyph(canvas, glyph, canvas.Width() / 2.0, canvas.Height() / 2.0,
                      canvas.Width() * 0.8, colour);
            return canvas;
        }));
    };
}

ButtonPainter RoundIconFace(const Theme& theme, Glyph glyph) {
    return [&theme, glyph, canvases = std::make_shared<FaceCanvases>()](
               HDC dc, const RECT& area, const ButtonLook& look, const std::string&) {
        DrawCanvas(dc, area.left, area.top, canvases->Get(area, look, [&] {
            PixelCanvas canvas(Width(area), Height(area));
            // The circle fits the smaller side and sits at the canvas's top-left. It is centred in
            // the button only when the area is square.
            const double size = std::min(canvas.Width(), canvas.Height());
            const double c = size / 2.0;
            // The outer circle with radius c - 0.5 is the border. The fill below stops at c - 1.8,
            // leaving a ring about 1.3 pixels wide.
            canvas.FillCircle(c, c, c - 0.5,
                              look.hot ? ToRgb(colours::kHot) : ToRgb(colours::kFrame));
            const Rgb top = look.pressed ? Rgb{8, 20, 34} : Rgb{30, 52, 78};
            const Rgb bottom = look.pressed ? Rgb{20, 44, 70} : Rgb{6, 12, 20};
            // The gradient runs over the full square, from the top colour at y = 0 to the bottom
            // colour at y = size. Pressed swaps it to dark on top.
            canvas.Fill(
                0, 0, size, size,
                [&](double x, double y) { return std::hypot(x - c, y - c) <= c - 1.8; },
                [&](double, double y) { return Mix(top, bottom, y / size); });
            // The glyph takes 56% of the diameter and moves one pixel down and right when pressed.
            DrawGlyph(canvas, glyph, c + (look.pressed ? 1 : 0), c + (look.pressed ? 1 : 0),
                      size * 0.56, look.hot ? kWhiteRgb : ToRgb(colours::kSilver));
            return canvas;
        }));
        (void)theme;
    };
}

ButtonPainter BenchFace(const Theme& theme) {
    return [&theme, canvases = std::make_shared<FaceCanvases>()](
               HDC dc, const RECT& area, const ButtonLook& look, const std::string&) {
        // The diameter of the round "play" face, which the caption keeps clear of.
        const double d = Height(area) - theme.Scale(14);
        // d is computed outside the cached lambda because the caption's layout below needs it on
        // every paint, not only on a miss. For example, with a height of 60 at 96 DPI, d is 60 -
        // 14 = 46.
        DrawCanvas(dc, area.left, area.top, canvases->Get(area, look, [&] {
            PixelCanvas canvas(Width(area), Height(area));
            const double w = canvas.Width();
            const double h = canvas.Height();
            const double radius = theme.Scale(8);
            canvas.RoundRect(0, 0, w, h, radius,
                             !look.enabled ? Rgb{44, 48, 54}
                             : look.hot    ? ToRgb(colours::kHot)
                                           : ToRgb(colours::kFrame));
            canvas.RoundRectGradient(1, 1, w - 1, h - 1, radius - 1, {26, 30, 38}, {8, 9, 12});
            // The round green "play" face on the left.
            const double cx = theme.Scale(8) + d / 2 + (look.pressed ? 1 : 0);
            // The pressed shift is inside the cached picture because pressed is part of the key.
            const double cy = h / 2 + (look.pressed ? 1 : 0);
            const Rgb green = look.enabled ? ToRgb(colours::kHighlight) : Rgb{70, 74, 80};
            const Rgb light = look.enabled ? Rgb{150, 230, 140} : Rgb{120, 124, 130};
            // The halo appears only when the button is enabled and either hot or pressed.
            if (look.enabled && (look.hot || look.pressed)) {
                canvas.Glow(cx, cy, d * 0.85, ToRgb(colours::kHighlight), 0.5);
            }
            canvas.Fill(
                cx - d / 2, cy - d / 2, cx + d / 2, cy + d / 2,
                [&](double x, double y) { return std::hypot(x - cx, y - cy) <= d / 2; },
                [&](double, double y) {
                    // The disc shades from the light green at its top to the green darkened 35%
                    // toward black at its bottom, as y crosses the d-high box.
                    return Mix(light, Mix(green, {0, 0, 0}, 0.35), (y - (cy - d / 2)) / d);
                });
            canvas.Fill(
                cx - d / 2, cy - d / 2, cx + d / 2, cy,
                [&](double x, double y) {
                    // Scaling the vertical distance by 1.5 flattens the circle test into an
                    // ellipse 0.8d wide and about 0.53d tall, centred 0.12d above the disc's
                    // centre. The upper-half box clips it further, and it is laid over the disc as
                    // white at 22%.
                    return std::hypot(x - cx, (y - (cy - d * 0.12)) * 1.5) <= d * 0.40;
                },
                [&](double, double) { return kWhiteRgb; }, 0.22);
            // The play glyph is half the disc's size, moved 0.05d to the right of the centre.
            DrawGlyph(canvas, Glyph::Play, cx + d * 0.05, cy, d * 0.5,
                      look.enabled ? kWhiteRgb : Rgb{170, 170, 170});
            return canvas;
        }));
        RECT label = area;
        // The caption starts past the disc: Scale(8) of margin, then d, then Scale(6) of gap. At
        // 96 DPI with d = 46 that is 60 pixels in.
        label.left += static_cast<LONG>(theme.Scale(8) + d + theme.Scale(6));
        label.right -= theme.Scale(4);
        if (look.pressed) {
            ::OffsetRect(&label, 1, 1);
        }
        RECT upper = label;
        // The upper box ends Scale(2) below the label's middle, and its line is bottom-aligned.
        // The lower box begins Scale(1) above that, and its line is top-aligned, so the two lines
        // meet just below the middle.
        upper.bottom = label.top + Height(label) / 2 + theme.Scale(2);
        RECT lower = label;
        lower.top = upper.bottom - theme.Scale(1);
        DrawTextIn(dc, "START", upper, DT_LEFT | DT_BOTTOM | DT_SINGLELINE, theme.Tahoma(17, true),
                   look.enabled ? (look.hot ? colours::kWhite : RGB(225, 228, 232))
                                : colours::kDisabledText);
        DrawTextIn(dc, "benchmark", lower, DT_LEFT | DT_TOP | DT_SINGLELINE, theme.Normal(),
                   look.enabled ? colours::kSilver : colours::kDisabledText);
        if (look.focused) {
            RECT focus = area;
            ::InflateRect(&focus, -theme.Scale(3), -theme.Scale(3));
            PaintFocus(dc, focus);
        }
    };
}

ButtonPainter LinkFace(const Theme& theme) {
    return [&theme](HDC dc, const RECT& area, const ButtonLook& look, const std::string& text) {
        // The link font is rebuilt on every paint from the normal font's LOGFONT, with only the
        // underline changed, so it follows the theme's normal font.
        LOGFONTW base{};
        ::GetObjectW(theme.Normal(), sizeof base, &base);
        // Underline is shown only while hot.
        base.lfUnderline = look.hot ? TRUE : FALSE;
        Font font(::CreateFontIndirectW(&base));
        DrawTextIn(dc, text, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, font.Get(),
                   look.hot ? colours::kHot : RGB(96, 160, 224));
        if (look.focused) {
            PaintFocus(dc, area);
        }
    };
}

ButtonPainter GroupItemFace(const Theme& theme, Glyph glyph, HFONT font) {
    return [&theme, glyph, font, canvases = std::make_shared<FaceCanvases>()](
               HDC dc, const RECT& area, const ButtonLook& look, const std::string& text) {
        DrawCanvas(dc, area.left, area.top, canvases->Get(area, look, [&] {
            PixelCanvas canvas(Width(area), Height(area));
            // The background alpha rises from hot (0.35) to checked (0.6) to pressed (0.85). An
            // idle, unchecked item has no background.
            if (look.hot || look.pressed || look.checked) {
                canvas.RoundRect(0, 0, canvas.Width(), canvas.Height(), theme.Scale(3),
                                 ToRgb(colours::kFrame),
                                 look.pressed   ? 0.85
                                 : look.checked ? 0.6
                                                : 0.35);
            }
            if (look.checked) {
                // The open page's item carries a green mark on its left edge.
                canvas.RoundRect(0, 2, theme.Scale(3), canvas.Height() - 2, 1.0,
                                 ToRgb(colours::kHighlight));
            }
            // The icon's box is Scale(13), and its centre sits Scale(4) plus half the icon from
            // the left edge.
            const double icon = theme.Scale(13);
            const Rgb colour = look.hot ? ToRgb(colours::kHot) : Rgb{120, 160, 200};
            DrawGlyph(canvas, glyph, theme.Scale(4) + icon / 2, canvas.Height() / 2.0, icon,
                      colour);
            return canvas;
        }));
        RECT label = area;
        label.left += theme.Scale(kGroupItemTextLeft);
        // The stored text doubles its ampersands so that one shows.
        DrawTextIn(dc, text, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, font,
                   look.hot       ? colours::kHot
                   : look.checked ? colours::kWhite
                                  : colours::kSilver);
        if (look.focused) {
            PaintFocus(dc, area);
        }
    };
}

ButtonPainter TabFace(const Theme& theme) {
    return [&theme, canvases = std::make_shared<FaceCanvases>()](
               HDC dc, const RECT& area, const ButtonLook& look, const std::string& text) {
        DrawCanvas(dc, area.left, area.top, canvases->Get(area, look, [&] {
            // The canvas is Scale(4) taller than the area, so its lower rounded corners fall below
            // the area's bottom. Within the area the tab's sides run straight down.
            PixelCanvas canvas(Width(area), Height(area) + theme.Scale(4));
            const double w = canvas.Width();
            const double h = canvas.Height();
            canvas.RoundRect(0, 0, w, h, theme.Scale(4),
                             look.hot ? ToRgb(colours::kHot) : ToRgb(colours::kFrame));
            // The open page's tab joins the page; otherwise it sits back, darker.
            canvas.RoundRect(1, 1, w - 1, h, theme.Scale(3),
                             look.checked ? ToRgb(colours::kPage) : Rgb{4, 5, 8});
            return canvas;
        }));
        // Without the DT_NOPREFIX flag an ampersand in the text marks a mnemonic underline instead
        // of showing.
        DrawTextIn(dc, text, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE, theme.Bold(),
                   look.hot       ? colours::kHot
                   : look.checked ? colours::kWhite
                                  : RGB(120, 124, 132));
    };
}

}  // namespace fw::win32
