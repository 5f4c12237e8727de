#pragma once
// Welch's t-test of two results' counted runs: do their mean frame rates
// differ by more than their runs' own spread lets chance explain? It does not
// assume the two spreads are equal (two machines seldom jitter alike), and
// takes its degrees of freedom from the Welch-Satterthwaite equation.
#include <optional>

#include "results/run_statistics.h"

namespace fw {

// The level below which a p-value calls a difference significant: 5 %,
// two-sided.
inline constexpr double kSignificanceLevel = 0.05;

struct WelchTest {
    double t = 0;                 // (mean of b - mean of a) / its standard error
    double degreesOfFreedom = 0;  // Welch-Satterthwaite; fractional
    double p = 1;                 // two-sided
    bool Significant() const { return p < kSignificanceLevel; }
};

// None when either side has fewer than two counted runs: a single run has no
// spread, so chance cannot be told from a real difference. When neither side
// spreads at all (every run of each the same value), equal means give p = 1
// and different means p = 0 with t infinite.
std::optional<WelchTest> WelchTTest(const RunStatistics& a, const RunStatistics& b);

}  // namespace fw
