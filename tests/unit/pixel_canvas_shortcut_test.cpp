// The artwork's shapes skip work: a ring or an arc samples only the pixels
// near its band, a rounded rectangle only those along its edges, a wholly
// covered pixel takes the colour without blending. Each shape must still give
// exactly the pixels of plain 4 x 4 sampling of its definition everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/pixel_canvas.h"

namespace fw {
namespace {

// Used to turn atan2's radians into degrees.
constexpr double kPi = 3.14159265358979323846;
// The gradient's top and bottom colours; the ring uses kLower and the arc kUpper.
constexpr Rgb kUpper{200, 120, 40};
constexpr Rgb kLower{30, 90, 220};

// The shapes by their definitions, sampled everywhere by the canvas's plain fill.
bool InRoundRect(double x, double y, double left, double top, double right, double bottom,
                 double radius) {
    // Bounds are inclusive, so points on the rectangle's edges count.
    if (x < left || x > right || y < top || y > bottom) {
        return false;
    }
    // Clamps the point into the rectangle shrunk by the radius; the point is inside if it lies
    // within the radius of that clamped point. With left 1 and radius 2, the point 1.5, 1.5 clamps
    // to 3, 3, which is 2.12 away, so that corner sample is outside. A radius of 0 gives the plain
    // rectangle. A negative radius leaves the point unclamped at distance 0, which never fits, so
    // nothing is inside.
    const double cx = std::min(std::max(x, left + radius), right - radius);
    const double cy = std::min(std::max(y, top + radius), bottom - radius);
    return std::hypot(x - cx, y - cy) <= radius;
}

bool InBand(double x, double y, double cx, double cy, double radius, double width) {
    // Inclusive on both edges of the band, radius - width / 2 to radius + width / 2.
    const double d = std::hypot(x - cx, y - cy);
    return d <= radius + width / 2 && d >= radius - width / 2;
}

bool InSweep(double x, double y, double cx, double cy, double start, double sweep) {
    // Degrees measured from start. Adding 720 before fmod keeps the value non-negative, so the
    // result lies in 0 to 360. With start 300, a point at 0 degrees gives 420 mod 360 = 60, which
    // is inside a 120-degree sweep.
    double angle = std::atan2(y - cy, x - cx) * 180.0 / kPi - start;
    angle = std::fmod(angle + 720.0, 360.0);
    return angle <= sweep;
}

// drawn uses the canvas's shortcut method; sampled uses Fill with the plain definition's test and
// colour.
struct ShapeCase {
    std::string name;
    int width;
    int height;
    std::function<void(PixelCanvas&)> drawn;
    std::function<void(PixelCanvas&)> sampled;
};

ShapeCase RoundRectCase(std::string name, int width, int height, double left, double top,
                        double right, double bottom, double radius, double alpha) {
    // At least 1, so a zero or negative height never divides by zero in the gradient.
    const double span = std::max(1.0, bottom - top);
    return {std::move(name), width, height,
            [=](PixelCanvas& c) {
                c.RoundRectGradient(left, top, right, bottom, radius, kUpper, kLower, alpha);
            },
            [=](PixelCanvas& c) {
                c.Fill(
                    left, top, right, bottom,
                    [&](double x, double y) {
                        return InRoundRect(x, y, left, top, right, bottom, radius);
                    },
                    [&](double, double y) { return Mix(kUpper, kLower, (y - top) / span); }, alpha);
            }};
}

ShapeCase ArcCase(std::string name, int width, int height, double cx, double cy, double radius,
                  double band, double start, double sweep, double alpha) {
    return {std::move(name), width, height,
            [=](PixelCanvas& c) { c.Arc(cx, cy, radius, band, start, sweep, kUpper, alpha); },
            [=](PixelCanvas& c) {
                // The Fill area is the square that just holds the band's outer edge.
                const double outer = radius + band / 2;
                c.Fill(
                    cx - outer, cy - outer, cx + outer, cy + outer,
                    [&](double x, double y) {
                        return InBand(x, y, cx, cy, radius, band) &&
                               InSweep(x, y, cx, cy, start, sweep);
                    },
                    [&](double, double) { return kUpper; }, alpha);
            }};
}

ShapeCase RingCase(std::string name, int width, int height, double cx, double cy, double radius,
                   double band, double alpha) {
    return {std::move(name), width, height,
            [=](PixelCanvas& c) { c.Ring(cx, cy, radius, band, kLower, alpha); },
            [=](PixelCanvas& c) {
                const double outer = radius + band / 2;
                c.Fill(
                    cx - outer, cy - outer, cx + outer, cy + outer,
                    [&](double x, double y) { return InBand(x, y, cx, cy, radius, band); },
                    [&](double, double) { return kLower; }, alpha);
            }};
}

std::vector<std::uint32_t> Pixels(const PixelCanvas& canvas) {
    // Copies Width * Height packed pixels so two canvases can be compared whole.
    return {canvas.Data(), canvas.Data() + static_cast<size_t>(canvas.Width()) * canvas.Height()};
}

TEST(PixelCanvasShortcutTest, ShapesGiveThePixelsOfPlainSampling) {
    const ShapeCase cases[] = {
        RoundRectCase("button face", 120, 30, 1, 1, 119, 29, 2, 1.0),
        RoundRectCase("fractional edges, see-through", 60, 40, 3.3, 2.7, 51.9, 33.2, 7.5, 0.6),
        // Narrower than twice its radius: no straight middle at all.
        RoundRectCase("narrow", 90, 60, 65.25, -13.625, 67.625, 40.375, 4.45, 0.9),
        // Its right edge less the radius rounds up: the edge column is not whole.
        RoundRectCase("edge on a sample", 40, 90, -8.375, 13.75, 32.875, 83.25, 0.45, 0.5),
        RoundRectCase("square corners", 30, 30, 2, 2, 28, 28, 0, 1.0),
        RoundRectCase("negative radius", 30, 30, 2, 2, 28, 28, -1.5, 1.0),
        RoundRectCase("past the canvas", 50, 50, -20, -10, 70, 35, 12, 0.8),
        ArcCase("gauge arc, mostly off the canvas", 200, 120, 140, 118, 90, 1.6, 180, 180, 0.35),
        ArcCase("short arc", 80, 80, 40, 40, 25.3, 2.5, 30, 250, 1.0),
        ArcCase("wide band", 80, 80, 40.5, 39.25, 12, 9, 300, 120, 0.7),
        RingCase("thin ring", 100, 100, 50, 50, 40, 1.0, 1.0),
        RingCase("band wider than the radius", 40, 40, 20.125, 19.5, 3, 8, 0.8),
        RingCase("off centre, cut by the edges", 60, 30, 5, 28, 22.5, 3, 0.6),
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        PixelCanvas drawn(shape.width, shape.height);
        PixelCanvas sampled(shape.width, shape.height);
        // Both canvases get the same background, so blending must also match exactly over
        // non-black pixels.
        drawn.VerticalGradient(0, shape.height, {20, 24, 32}, {2, 3, 5});
        sampled.VerticalGradient(0, shape.height, {20, 24, 32}, {2, 3, 5});
        shape.drawn(drawn);
        shape.sampled(sampled);
        // Exact equality: the shortcuts may skip samples but must not change any value.
        EXPECT_EQ(Pixels(drawn), Pixels(sampled));
    }
}

TEST(PixelCanvasShortcutTest, GlowFadesByTheDistanceFromItsCentre) {
    const double cx = 30.25, cy = 12.5, radius = 40, alpha = 0.4;
    PixelCanvas glowing(70, 50);
    PixelCanvas expected(70, 50);
    glowing.Glow(cx, cy, radius, kUpper, alpha);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 70; ++x) {
            // Samples each pixel at its centre. Alpha falls off with the square of the remaining
            // distance and is zero from the radius outward.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            if (d < 1.0) {
                expected.Blend(x, y, kUpper, alpha * (1.0 - d) * (1.0 - d));
            }
        }
    }
    EXPECT_EQ(Pixels(glowing), Pixels(expected));
}

TEST(PixelCanvasShortcutTest, FullCoverageTakesTheColourItself) {
    struct Case {
        double alpha;
        Rgb before;
    };
    const Case cases[] = {{1.0, {0, 0, 0}}, {1.0, {250, 10, 90}}, {1.7, {12, 34, 56}}};
    for (const Case& c : cases) {
        PixelCanvas canvas(2, 1);
        // Gives the pixel a half-blended colour first, so a full blend must replace it rather than
        // mix with it.
        canvas.Blend(0, 0, c.before, 0.5);
        canvas.Blend(0, 0, {171, 205, 239}, c.alpha);
        // Alpha 1 and above both give exactly 171, 205, 239, packed below an opaque top byte.
        EXPECT_EQ(canvas.Data()[0], 0xFFABCDEFu) << "alpha " << c.alpha;
        // A fresh canvas is all zero and the blend touches only its own pixel.
        EXPECT_EQ(canvas.Data()[1], 0u) << "its neighbour stays untouched";
    }
}

}  // namespace
}  // namespace fw
