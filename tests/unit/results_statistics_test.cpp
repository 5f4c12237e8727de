/*
 * Checks ComputeStatistics against figures worked out by hand, and MakeResolutionResult, which
 * builds a resolution's statistics from its played runs without the skipped first one and names
 * its screen size. The tables fix the rules. The standard deviation is the sample one, divided by
 * n−1. The coefficient of variation is a percentage of the mean, with none for a single run or a
 * zero mean. A result is unstable above three percent, and also with spread around a zero mean.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "results/result_record.h"
#include "results/run_statistics.h"

namespace fw {
namespace {

// Expected figures worked out by hand.
struct StatisticsCase {
    const char* name;
    std::vector<double> values;
    double mean;
    double median;
    double minimum;
    double maximum;
    double deviation;
    // Empty when the relative spread is undefined: a single value, or a mean of zero.
    std::optional<double> cv;
    bool unstable;
};

TEST(ComputeStatistics, HandComputedTables) {
    // Worked case: {10, 20} has mean 15 and squared deviations 25 + 25 = 50; divided by n−1 = 1
    // this gives a deviation of sqrt 50 = 7.071 and a variation of 7.071 / 15 = 47.14 %. {97, 100,
    // 103} gives 18 / 2 = 9, a deviation of 3 and exactly 3 %, which still counts as stable.
    const StatisticsCase cases[] = {
        {"one run has no known spread", {40}, 40, 40, 40, 40, 0, std::nullopt, false},
        {"one run at zero", {0}, 0, 0, 0, 0, 0, std::nullopt, false},
        {"two equal runs", {50, 50}, 50, 50, 50, 50, 0, 0.0, false},
        {"all zeros leave the relative spread undefined",
         {0, 0, 0},
         0,
         0,
         0,
         0,
         0,
         std::nullopt,
         false},
        {"two runs far apart",
         {10, 20},
         15,
         15,
         10,
         20,
         7.0710678118654755,
         47.140452079103168,
         true},
        {"even count takes the middle pair",
         {33, 30, 31, 32},
         31.5,
         31.5,
         30,
         33,
         1.2909944487358056,
         4.0984,
         true},
        {"odd count in any order",
         {102, 100, 101},
         101,
         101,
         100,
         102,
         1,
         0.99009900990099009,
         false},
        {"exactly three percent is still stable", {97, 100, 103}, 100, 100, 97, 103, 3, 3.0, false},
        {"a zero mean with spread is unstable",
         {-1, 1},
         0,
         0,
         -1,
         1,
         1.4142135623730951,
         std::nullopt,
         true},
    };
    for (const StatisticsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunStatistics s = ComputeStatistics(c.values);
        EXPECT_EQ(s.count, static_cast<int>(c.values.size()));
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.minimum, c.minimum);
        EXPECT_DOUBLE_EQ(s.maximum, c.maximum);
        EXPECT_NEAR(s.standardDeviation, c.deviation, 1e-12);
        // Presence must match before the value is compared; the tolerance of 1e-4 fits table
        // values rounded to four decimals, such as 4.0984.
        ASSERT_EQ(s.coefficientOfVariation.has_value(), c.cv.has_value());
        if (c.cv) {
            EXPECT_NEAR(*s.coefficientOfVariation, *c.cv, 1e-4);
        }
        EXPECT_EQ(s.unstable, c.unstable);
    }
}

TEST(ComputeStatistics, NoValuesGiveAnEmptyResult) {
    const RunStatistics s = ComputeStatistics({});
    EXPECT_EQ(s, RunStatistics{});
}

PlayedRun Played(int repetition, bool skipped, std::optional<double> average) {
    PlayedRun run;
    run.repetition = repetition;
    run.skipped = skipped;
    // The text is the number as std::to_string writes it, or x when there is no number.
    run.average = LogValue{average ? std::to_string(*average) : "x", average, std::nullopt};
    return run;
}

TEST(MakeResolutionResult, StatisticsSkipTheFirstRunAndNameTheSize) {
    // Repetition 1 is skipped, so the statistics use 40 and 42: mean 41, deviation sqrt 2 = 1.414
    // and variation 3.45 %, which is over three percent.
    const ResolutionResult r = MakeResolutionResult(
        "hdtv1", "", "", {Played(1, true, 20), Played(2, false, 40), Played(3, false, 42)});
    EXPECT_EQ(r.sizeText, "1280 x 768");
    EXPECT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.statistics.count, 2);
    EXPECT_DOUBLE_EQ(r.statistics.mean, 41);
    EXPECT_DOUBLE_EQ(r.statistics.minimum, 40);
    EXPECT_NEAR(r.statistics.standardDeviation, 1.4142135623730951, 1e-12);
    EXPECT_TRUE(r.statistics.unstable);  // 3.45 %

    // custom takes its size text from the given width and height, while hdw1 with none given
    // yields an empty size text.
    EXPECT_EQ(MakeResolutionResult("custom", "1366", "768", {}).sizeText, "1366 x 768");
    EXPECT_EQ(MakeResolutionResult("hdw1", "", "", {}).sizeText, "");
}

}  // namespace
}  // namespace fw
