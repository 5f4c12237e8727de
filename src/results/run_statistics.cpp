#include "results/run_statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fw {

RunStatistics ComputeStatistics(std::span<const double> values) {
    RunStatistics stats;
    if (values.empty()) {
        return stats;
    }
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    stats.count = static_cast<int>(n);
    stats.minimum = sorted.front();
    stats.maximum = sorted.back();
    stats.median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;

    double sum = 0;
    for (double v : sorted) {
        sum += v;
    }
    stats.mean = sum / static_cast<double>(n);
    if (n >= 2) {
        // Two passes: the deviations from the mean, not the sum of squares
        // minus the squared sum, which loses the digits that matter here.
        double squares = 0;
        for (double v : sorted) {
            squares += (v - stats.mean) * (v - stats.mean);
        }
        stats.standardDeviation = std::sqrt(squares / static_cast<double>(n - 1));
    }
    if (n < 2) {
        // A single run shows no spread at all; 0 % would claim a perfect one.
        return stats;
    }
    if (stats.mean != 0) {
        stats.coefficientOfVariation = stats.standardDeviation * 100.0 / std::fabs(stats.mean);
        stats.unstable = *stats.coefficientOfVariation > kUnstablePercent;
    } else {
        stats.unstable = stats.standardDeviation > 0;
    }
    return stats;
}

}  // namespace fw
