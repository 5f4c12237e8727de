#pragma once
// What every fuzz target does when a property of the code under test breaks:
// say which one and stop, so that libFuzzer keeps the input as a finding.
#include <cstdio>
#include <cstdlib>

namespace fw::fuzz {

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace fw::fuzz
