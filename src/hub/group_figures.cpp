/*
 * Summarises a like-for-like group robustly: FigureGroup fills GroupFigures from the group's means
 * and one value, and OutlierReason turns those figures into a sentence.
 */
#include "hub/group_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fw::hub {
namespace {

// Sorts its own copy; an even count averages the middle two, so {1,3,5,7} gives 4.
double MedianOf(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

std::string OneDecimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

GroupFigures FigureGroup(std::vector<double> means, double value) {
    GroupFigures f;
    f.value = value;
    f.count = means.size();
    if (means.empty()) {
        return f;
    }
    f.median = MedianOf(means);
    std::vector<double> deviations;
    std::size_t below = 0;
    std::size_t equal = 0;
    for (const double m : means) {
        deviations.push_back(std::fabs(m - f.median));
        below += m < value ? 1 : 0;
        equal += m == value ? 1 : 0;
    }
    f.mad = MedianOf(deviations);
    f.minimum = *std::min_element(means.begin(), means.end());
    f.maximum = *std::max_element(means.begin(), means.end());
    // Ties count half: means {10,20,20,30} with value 20 give (1 + 2/2) / 4, so 50.
    f.percentile = 100.0 * (static_cast<double>(below) + static_cast<double>(equal) / 2) /
                   static_cast<double>(f.count);
    if (f.mad > 0) {
        // Median 31, MAD 1.2 and value 38.2 give 7.2 / 1.779, about 4.0.
        f.distance = std::fabs(value - f.median) / (1.4826 * f.mad);
    }
    // With a MAD of 0 most of the group agree exactly; anything else is then
    // judged against nothing, so no outlier is claimed.
    f.outlier = f.count >= kOutlierGroupMinimum && f.distance && *f.distance > kOutlierDistance;
    return f;
}

std::string OutlierReason(const GroupFigures& f) {
    return OneDecimal(f.value) + " FPS is " + OneDecimal(f.distance.value_or(0)) +
           " scaled MADs from the median of its like-for-like group, " + OneDecimal(f.median) +
           " FPS (MAD " + OneDecimal(f.mad) + " FPS, " + std::to_string(f.count) + " results)";
}

}  // namespace fw::hub
