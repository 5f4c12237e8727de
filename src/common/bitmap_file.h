#pragma once
// Uncompressed Windows bitmap files, the chart's hand-over format between the
// drawing and the JPEG encoder.
#include <optional>
#include <string>
#include <string_view>

#include "common/rgb_image.h"

namespace fw {

// Sides above this are refused; it is also the largest side a JPEG can have.
inline constexpr int kMaxBitmapSide = 65500;

// Reads a 24- or 32-bit uncompressed bitmap, bottom-up or top-down. Anything
// else, and any header whose sizes do not fit the bytes, gives nothing.
std::optional<RgbImage> DecodeBmp(std::string_view bmpBytes);

// A 24-bit bottom-up bitmap file; nothing when the image's sizes are not sound.
std::optional<std::string> EncodeBmp(const RgbImage& image);

}  // namespace fw
