/*
 * Draws anti-aliased shapes into a width by height buffer of 32-bit pixels packed as alpha, red,
 * green, blue from the high byte down, all zero at first. VerticalGradient writes whole rows
 * directly; the other shapes hand a bounding box, an inside test on points, a colour function and
 * an opacity to Fill or FillPixels. Ring, Arc and RoundRectGradient give FillPixels a per-pixel
 * coverage that answers without calling Coverage where the result is already known. Blend clips to
 * the canvas and mixes a colour over a pixel by its opacity, so later drawing lies over earlier
 * drawing.
 */
#include "common/pixel_canvas.h"

namespace fw {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Clamped, then rounded to nearest: 127.6 gives 128, -3 gives 0, 300 gives 255.
std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

// Whether any sample of pixel (x, y) may lie between the circles of radius
// `inner` and `outer` around (cx, cy): a sample lies at most 0.375 * sqrt(2)
// from its pixel's centre.
bool NearBand(int x, int y, double cx, double cy, double inner, double outer) {
    // The sample bound is about 0.53; the reach of 0.75 lies above it, so no pixel with a sample
    // inside the band is skipped.
    constexpr double kReach = 0.75;
    const double dx = x + 0.5 - cx;
    const double dy = y + 0.5 - cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    return d <= outer + kReach && d >= inner - kReach;
}

double DistanceToSegment(double x, double y, PointF a, PointF b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // The point's projection on the line through a and b, clamped to the segment so the ends
    // measure to the endpoints; a zero-length segment measures to a. From a (0,0) to b (10,0), the
    // point (15,3) gives t = 1.5, clamped to 1, distance about 5.83.
    double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - x;
    const double ey = a.y + t * dy - y;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// Negative sizes become 0, an empty canvas on which every Blend is clipped away; pixels start as
// black with alpha 0.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0u) {}

void PixelCanvas::Blend(int x, int y, Rgb colour, double alpha) {
    // Pixels off the canvas and non-positive opacities are ignored, so callers need not clip.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) {
        return;
    }
    std::uint32_t& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    if (alpha >= 1.0) {
        // Wholly covered: the colour itself, the same as the blend below gives.
        pixel = 0xFF000000u | (static_cast<std::uint32_t>(colour.r) << 16) |
                (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
        return;
    }
    // Each channel moves from the old value toward the new one by alpha, and the stored alpha
    // moves toward 255 the same way: red 200 at 0.5 over a fresh pixel gives red 100 and alpha
    // 128.
    const double keep = 1.0 - alpha;
    const double b = (pixel & 0xFF) * keep + colour.b * alpha;
    const double g = ((pixel >> 8) & 0xFF) * keep + colour.g * alpha;
    const double r = ((pixel >> 16) & 0xFF) * keep + colour.r * alpha;
    const double a = ((pixel >> 24) & 0xFF) * keep + 255.0 * alpha;
    pixel = static_cast<std::uint32_t>(Channel(b)) | (static_cast<std::uint32_t>(Channel(g)) << 8) |
            (static_cast<std::uint32_t>(Channel(r)) << 16) |
            (static_cast<std::uint32_t>(Channel(a)) << 24);
}

void PixelCanvas::VerticalGradient(int top, int bottom, Rgb upper, Rgb lower) {
    top = std::max(0, top);
    bottom = std::min(height_, bottom);
    // Rows minus one, so the last row gets exactly `lower`: rows 0 to 4 have span 4 and t = 0,
    // 0.25, 0.5, 0.75, 1. A one-row band uses 1 to avoid dividing by zero.
    const int span = std::max(1, bottom - top - 1);
    for (int y = top; y < bottom; ++y) {
        const Rgb c = Mix(upper, lower, static_cast<double>(y - top) / span);
        const std::uint32_t value = 0xFF000000u | (static_cast<std::uint32_t>(c.r) << 16) |
                                    (static_cast<std::uint32_t>(c.g) << 8) | c.b;
        // Whole rows are overwritten with opaque colour, without blending.
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_, value);
    }
}

void PixelCanvas::Glow(double cx, double cy, double radius, Rgb colour, double alpha) {
    // The bounding square, clipped to the canvas; the casts truncate toward zero.
    const int x0 = std::max(0, static_cast<int>(cx - radius));
    const int x1 = std::min(width_, static_cast<int>(cx + radius) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - radius));
    const int y1 = std::min(height_, static_cast<int>(cy + radius) + 1);
    for (int y = y0; y < y1; ++y) {
        const double dy = y + 0.5 - cy;
        for (int x = x0; x < x1; ++x) {
            const double dx = x + 0.5 - cx;
            // Distance as a fraction of the radius; opacity falls as (1 - d) squared, so halfway
            // out gets a quarter of alpha and the rim nothing.
            const double d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d < 1.0) {
                const double fall = (1.0 - d) * (1.0 - d);
                Blend(x, y, colour, alpha * fall);
            }
        }
    }
}

void PixelCanvas::FillCircle(double cx, double cy, double radius, Rgb colour, double alpha) {
    Fill(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [&](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; },
        [&](double, double) { return colour; }, alpha);
}

void PixelCanvas::Ring(double cx, double cy, double radius, double width, Rgb colour,
                       double alpha) {
    // A band `width` wide centred on the radius: radius 10 and width 2 span 9 to 11.
    const double outer = radius + width / 2;
    const double inner = radius - width / 2;
    const auto inside = [&](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
    };
    FillPixels(
        cx - outer, cy - outer, cx + outer, cy + outer,
        [&](int x, int y) {
            // Pixels clear of the band get 0 without sampling.
            return NearBand(x, y, cx, cy, inner, outer) ? Coverage(x, y, inside) : 0;
        },
        [&](double, double) { return colour; }, alpha);
}

void PixelCanvas::Arc(double cx, double cy, double radius, double width, double startDegrees,
                      double sweepDegrees, Rgb colour, double alpha) {
    const double outer = radius + width / 2;
    const double inner = radius - width / 2;
    auto within = [&](double x, double y) {
        // The angle past the start, shifted by 720 and wrapped into 0 to 360: start 350 with a
        // point at 10 degrees gives -340, then 380, then 20, inside a sweep of 30.
        double angle = std::atan2(y - cy, x - cx) * 180.0 / kPi - startDegrees;
        angle = std::fmod(angle + 720.0, 360.0);
        // A sweep of 360 or more takes the whole band.
        return angle <= sweepDegrees;
    };
    const auto inside = [&](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner && within(x, y);
    };
    FillPixels(
        cx - outer, cy - outer, cx + outer, cy + outer,
        [&](int x, int y) {
            return NearBand(x, y, cx, cy, inner, outer) ? Coverage(x, y, inside) : 0;
        },
        [&](double, double) { return colour; }, alpha);
}

// The box grows by half the width; measuring to the segment gives the line rounded ends.
void PixelCanvas::Line(PointF from, PointF to, double width, Rgb colour, double alpha) {
    const double half = width / 2;
    Fill(
        std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
        std::max(from.y, to.y) + half,
        [&](double x, double y) { return DistanceToSegment(x, y, from, to) <= half; },
        [&](double, double) { return colour; }, alpha);
}

void PixelCanvas::Polygon(const std::vector<PointF>& corners, Rgb colour, double alpha) {
    // Fewer than three corners draw nothing.
    if (corners.size() < 3) {
        return;
    }
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const PointF& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    Fill(
        left, top, right, bottom,
        [&](double x, double y) {
            // A point counts as inside when no two edges see it on opposite sides; points on an
            // edge count as inside, and either winding order works.
            bool anyPositive = false;
            bool anyNegative = false;
            for (size_t i = 0; i < corners.size(); ++i) {
                const PointF& a = corners[i];
                const PointF& b = corners[(i + 1) % corners.size()];
                const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                anyPositive |= cross > 0;
                anyNegative |= cross < 0;
            }
            return !(anyPositive && anyNegative);
        },
        [&](double, double) { return colour; }, alpha);
}

bool PixelCanvas::InsideRoundRect(double x, double y, double left, double top, double right,
                                  double bottom, double radius) {
    if (x < left || x > right || y < top || y > bottom) {
        return false;
    }
    // The corner's centre nearest the point. A radius over half the shape puts
    // the lower bound above the upper one, where std::clamp has no meaning;
    // the upper bound wins then.
    const double cx = std::min(std::max(x, left + radius), right - radius);
    const double cy = std::min(std::max(y, top + radius), bottom - radius);
    // Off the corners one offset is zero, and the distance is the other one.
    if (x == cx) {
        return std::abs(y - cy) <= radius;
    }
    if (y == cy) {
        return std::abs(x - cx) <= radius;
    }
    return std::hypot(x - cx, y - cy) <= radius;
}

void PixelCanvas::RoundRect(double left, double top, double right, double bottom, double radius,
                            Rgb colour, double alpha) {
    RoundRectGradient(left, top, right, bottom, radius, colour, colour, alpha);
}

void PixelCanvas::RoundRectGradient(double left, double top, double right, double bottom,
                                    double radius, Rgb upper, Rgb lower, double alpha) {
    // At least 1, so the gradient's t = (y - top) / height never divides by zero.
    const double height = std::max(1.0, bottom - top);
    const auto inside = [&](double x, double y) {
        return InsideRoundRect(x, y, left, top, right, bottom, radius);
    };
    // A pixel whose samples all lie in the middle, clear of the corners'
    // reach on every side, is wholly inside; only the pixels along the edges
    // are sampled.
    const double first = 0.5 / kSamples;
    const double last = (kSamples - 0.5) / kSamples;
    const auto coverage = [&](int x, int y) {
        // A negative radius always takes the sampled path.
        const bool middle = radius >= 0 && x + first >= left + radius &&
                            x + last <= right - radius && y + first >= top + radius &&
                            y + last <= bottom - radius;
        return middle ? kAllSamples : Coverage(x, y, inside);
    };
    FillPixels(
        left, top, right, bottom, coverage,
        [&](double, double y) { return Mix(upper, lower, (y - top) / height); }, alpha);
}

}  // namespace fw
