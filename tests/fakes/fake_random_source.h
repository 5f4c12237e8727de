#pragma once
// Random bytes that are not random: each request gets the next bytes of a
// counting sequence (0, 1, 2, ...), so two requests differ and a test knows
// what each gives. `fails` makes the source give nothing.
#include <cstdint>
#include <span>

#include "platform/random_source.h"

namespace fw::testing {

class FakeRandomSource : public RandomSource {
public:
    bool fails = false;
    int requests = 0;
    std::uint8_t next = 0;

    bool Fill(std::span<std::uint8_t> bytes) override {
        ++requests;
        if (fails) {
            return false;
        }
        for (std::uint8_t& byte : bytes) {
            byte = next++;
        }
        return true;
    }
};

}  // namespace fw::testing
