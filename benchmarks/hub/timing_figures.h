#pragma once
// Medians and percentiles of a set of timings.
#include <vector>

namespace fw::hub::bench {

// The value below which `percent` of the samples lie (nearest rank); 0 for none.
double Percentile(std::vector<double> samples, double percent);

}  // namespace fw::hub::bench
