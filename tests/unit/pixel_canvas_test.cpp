#include <gtest/gtest.h>

#include <cstdint>

#include "common/colour.h"
#include "common/pixel_canvas.h"

namespace fw {
namespace {

// One pixel split into its bytes: premultiplied colour and coverage.
struct Pixel {
    int a, r, g, b;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "argb(" << p.a << ", " << p.r << ", " << p.g << ", " << p.b << ")";
}

Pixel At(const PixelCanvas& canvas, int x, int y) {
    const std::uint32_t v = canvas.Data()[y * canvas.Width() + x];
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
            static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

TEST(PixelCanvas, StartsFullyTransparent) {
    const PixelCanvas canvas(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(At(canvas, x, y), (Pixel{0, 0, 0, 0}));
        }
    }
}

// Painting over a pixel keeps its colour premultiplied by its coverage: what
// GDI's per-pixel blending takes.
TEST(PixelCanvas, BlendsPremultipliedOverWhatIsThere) {
    struct Case {
        const char* what;
        Rgb under;
        double underAlpha;  // 0: nothing painted first
        Rgb over;
        double overAlpha;
        Pixel expected;
    };
    const Case cases[] = {
        {"opaque on empty", {}, 0, {200, 100, 50}, 1.0, {255, 200, 100, 50}},
        {"half on empty is premultiplied", {}, 0, {200, 100, 50}, 0.5, {128, 100, 50, 25}},
        {"quarter black over white", {255, 255, 255}, 1.0, {0, 0, 0}, 0.25, {255, 191, 191, 191}},
        {"half over half", {255, 0, 0}, 0.5, {0, 0, 255}, 0.5, {192, 64, 0, 128}},
        {"coverage above one counts as one",
         {255, 255, 255},
         1.0,
         {10, 20, 30},
         3.0,
         {255, 10, 20, 30}},
        {"no coverage leaves the pixel",
         {40, 50, 60},
         1.0,
         {255, 255, 255},
         0.0,
         {255, 40, 50, 60}},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(1, 1);
        canvas.Blend(0, 0, c.under, c.underAlpha);
        canvas.Blend(0, 0, c.over, c.overAlpha);
        EXPECT_EQ(At(canvas, 0, 0), c.expected) << c.what;
    }
}

TEST(PixelCanvas, MixesChannelsAndClampsTheShare) {
    struct Case {
        double t;
        Rgb expected;
    };
    const Rgb from{0, 100, 255};
    const Rgb to{255, 200, 0};
    const Case cases[] = {
        {0.0, from}, {1.0, to}, {0.5, {128, 150, 128}}, {-1.0, from}, {2.0, to},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mix(from, to, c.t), c.expected) << "t = " << c.t;
    }
}

// Shapes that reach past the edges are cut there: nothing outside is written
// (the sanitizers watch the buffer) and the pixels inside get their share.
TEST(PixelCanvas, ClipsShapesAtTheEdges) {
    PixelCanvas canvas(4, 4);
    canvas.FillCircle(0, 0, 2, {255, 0, 0});
    canvas.FillCircle(4, 4, 100, {0, 0, 255}, 0.5);
    canvas.Line({-10, 1.5}, {10, 1.5}, 1, {0, 255, 0});
    canvas.Blend(-1, 0, {255, 255, 255}, 1);
    canvas.Blend(0, 4, {255, 255, 255}, 1);
    canvas.Blend(4, 0, {255, 255, 255}, 1);
    EXPECT_EQ(At(canvas, 3, 3), (Pixel{128, 0, 0, 128}));
    // The line covers row 1 from edge to edge, fully; the dots painted just
    // past the right edge of row 0 did not wrap round into it.
    EXPECT_EQ(At(canvas, 0, 1), (Pixel{255, 0, 255, 0}));
    EXPECT_EQ(At(canvas, 3, 1), (Pixel{255, 0, 255, 0}));
}

TEST(PixelCanvas, ClipsTheGradientToItsRows) {
    PixelCanvas canvas(2, 4);
    canvas.VerticalGradient(-5, 3, {0, 0, 0}, {255, 255, 255});
    EXPECT_EQ(At(canvas, 1, 0), (Pixel{255, 0, 0, 0}));
    EXPECT_EQ(At(canvas, 0, 2), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(canvas, 0, 3), (Pixel{0, 0, 0, 0}));
    canvas.VerticalGradient(3, 10, {9, 9, 9}, {9, 9, 9});
    EXPECT_EQ(At(canvas, 1, 3), (Pixel{255, 9, 9, 9}));
}

// Each pixel is covered by the share of its 4 x 4 samples inside the shape.
TEST(PixelCanvas, CoversEdgePixelsByTheirShareOfTheShape) {
    struct Case {
        const char* what;
        double right;  // a rectangle from x = 0 to here, all rows
        int alphaOfPixel0;
        int alphaOfPixel1;
    };
    const Case cases[] = {
        {"a whole pixel", 1.0, 255, 0},
        {"half a pixel", 0.5, 128, 0},
        {"a quarter", 0.25, 64, 0},
        {"one and three quarters", 1.75, 255, 191},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(3, 1);
        canvas.Polygon({{0, 0}, {c.right, 0}, {c.right, 1}, {0, 1}}, {255, 255, 255});
        EXPECT_EQ(At(canvas, 0, 0).a, c.alphaOfPixel0) << c.what;
        EXPECT_EQ(At(canvas, 1, 0).a, c.alphaOfPixel1) << c.what;
        EXPECT_EQ(At(canvas, 2, 0).a, 0) << c.what;
    }
}

TEST(PixelCanvas, DrawsRoundShapesWithSoftEdges) {
    PixelCanvas circle(10, 10);
    circle.FillCircle(5, 5, 4, {0, 0, 0});
    EXPECT_EQ(At(circle, 4, 4).a, 255);  // the middle
    EXPECT_EQ(At(circle, 0, 0).a, 0);    // the corner, outside
    const int edge = At(circle, 8, 2).a;
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);

    // A ring leaves its middle empty; an arc covers only its sweep.
    PixelCanvas ring(10, 10);
    ring.Ring(5, 5, 4, 2, {0, 0, 0});
    EXPECT_EQ(At(ring, 4, 4).a, 0);
    EXPECT_EQ(At(ring, 8, 4).a, 255);
    EXPECT_EQ(At(ring, 1, 5).a, 255);
    PixelCanvas arc(10, 10);
    arc.Arc(5, 5, 4, 2, 0, 90, {0, 0, 0});  // from the right, clockwise to the bottom
    EXPECT_EQ(At(arc, 8, 5).a, 255);
    EXPECT_EQ(At(arc, 5, 8).a, 255);
    EXPECT_EQ(At(arc, 4, 8).a, 0);  // just past the bottom
    EXPECT_EQ(At(arc, 4, 1).a, 0);
    EXPECT_EQ(At(arc, 1, 4).a, 0);

    // Round corners stay open; the straight sides are full.
    PixelCanvas box(10, 10);
    box.RoundRect(0, 0, 10, 10, 4, {0, 0, 0});
    EXPECT_EQ(At(box, 0, 0).a, 0);
    EXPECT_EQ(At(box, 0, 5).a, 255);
    EXPECT_EQ(At(box, 5, 9).a, 255);
}

}  // namespace
}  // namespace fw
