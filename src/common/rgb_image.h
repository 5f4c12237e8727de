#pragma once
// A plain picture in memory: what a drawing surface hands out and what the
// bitmap and JPEG encoders take.
#include <cstdint>
#include <vector>

namespace fw {

// Pixels top row first, three bytes per pixel in the order red, green, blue.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

}  // namespace fw
