#pragma once
// Repeat statistics of one resolution: how far the counted repetitions of the
// demo agree. They are formed over the average frame rates of the counted
// repetitions, each as the log gave it (not rounded).
#include <optional>
#include <span>

namespace fw {

// Above this coefficient of variation, in percent, the repetitions disagree
// too much for the result to be trusted.
inline constexpr double kUnstablePercent = 3.0;

struct RunStatistics {
    int count = 0;
    double mean = 0;
    // The middle value; the mean of the two middle values for an even count.
    double median = 0;
    double minimum = 0;
    double maximum = 0;
    // The sample standard deviation (divided by count - 1); 0 for a single value.
    double standardDeviation = 0;
    // The standard deviation in percent of the mean's magnitude; none for a
    // single value, whose spread is unknown, and when the mean is 0, where no
    // relative spread exists.
    std::optional<double> coefficientOfVariation;
    // The coefficient of variation is above kUnstablePercent, or the mean is 0
    // while the values still differ.
    bool unstable = false;
    friend bool operator==(const RunStatistics&, const RunStatistics&) = default;
};

// All zero, none and false for no values.
RunStatistics ComputeStatistics(std::span<const double> values);

}  // namespace fw
