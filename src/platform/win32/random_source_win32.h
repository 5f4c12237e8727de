#pragma once
// The system's random bytes on Windows.
#include "platform/random_source.h"

namespace fw::win32 {

class Win32RandomSource : public RandomSource {
public:
    bool Fill(std::span<std::uint8_t> bytes) override;
};

}  // namespace fw::win32
