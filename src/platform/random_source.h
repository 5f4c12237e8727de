#pragma once
// Random bytes from the operating system's cryptographic source, for what
// must not repeat between machines or runs (a result's identifier).
#include <cstdint>
#include <span>

namespace fw {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Fills every byte; false when the system gave none, and the bytes are
    // then not to be used.
    virtual bool Fill(std::span<std::uint8_t> bytes) = 0;
};

}  // namespace fw
