#pragma once
// A result beside its like-for-like group: the group's median and median
// absolute deviation, where the result's mean falls (percentile), and whether
// it lies so far out that it is flagged. Median and MAD rather than mean and
// standard deviation: one broken upload must not move the yardstick.
#include <optional>
#include <string>
#include <vector>

namespace fw::hub {

// Groups smaller than this judge no outlier: too few results to know the spread.
inline constexpr std::size_t kOutlierGroupMinimum = 5;
// Distance, in scaled MADs (1.4826 x MAD, the standard deviation's estimate
// for normal data), beyond which a result is an outlier.
inline constexpr double kOutlierDistance = 3.5;

struct GroupFigures {
    std::size_t count = 0;
    double median = 0;
    double mad = 0;  // median absolute deviation from the median
    double minimum = 0;
    double maximum = 0;
    // Share of the group below the value plus half those equal to it, in percent.
    double percentile = 0;
    double value = 0;
    // The value's distance from the median in scaled MADs; none when the MAD is 0.
    std::optional<double> distance;
    bool outlier = false;
};

// `means` are the group's values, the result's own among them.
GroupFigures FigureGroup(std::vector<double> means, double value);

// "38.2 FPS is 4.1 MADs from the group's median of 31.0 FPS (MAD 1.2 FPS, 12 results)"
std::string OutlierReason(const GroupFigures& figures);

// A number as the pages and reasons show it: one decimal.
std::string OneDecimal(double value);

}  // namespace fw::hub
