#pragma once
// A colour of red, green and blue bytes, shared by the chart canvas and the
// program's own drawn artwork.
#include <algorithm>
#include <cstdint>

namespace fw {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// `from` at t = 0, `to` at t = 1, each channel rounded to the nearest byte.
inline Rgb Mix(Rgb from, Rgb to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::clamp(a + (b - a) * t, 0.0, 255.0) + 0.5);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

}  // namespace fw
