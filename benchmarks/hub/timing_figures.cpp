/*
 * Picks a percentile from a sorted copy of the timings by nearest rank.
 */
#include "timing_figures.h"

#include <algorithm>
#include <cmath>

namespace fw::hub::bench {

double Percentile(std::vector<double> samples, double percent) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    // Five samples at 50%: rank ceil(2.5) = 3, the third smallest; 0% clamps to rank 1, the
    // smallest.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * samples.size()));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

}  // namespace fw::hub::bench
