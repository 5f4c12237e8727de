/*
 * Checks CompareResults and JudgeDifference. CompareResults keeps only the sizes every record
 * measured, in the first record's order. For each size it gives every record's mean, its
 * percentage change from the first record, its runs' spread and a verdict against the first. It
 * also lists the settings that differ between records and flags whether any of them changes the
 * work the game does. JudgeDifference decides from two ComputeStatistics results. With fewer than
 * two records, or no shared size, only a message comes back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "results/comparison.h"
#include "unit/result_record_builders.h"

namespace fw {
namespace {

using testing::MakeRecord;

TEST(CompareResults, DeltasAndSignificanceAgainstTheFirstResult) {
    const std::vector<ResultRecord> results = {
        MakeRecord({{"1024", {40, 41, 42}}}),      // mean 41, deviation 1
        MakeRecord({{"1024", {44, 45, 46}}}),      // +4: t 4.90, df 4, p 0.008
        MakeRecord({{"1024", {41.5, 42, 42.5}}}),  // +1: t 1.55, df 2.94, p 0.221
        MakeRecord({{"1024", {50}}}),              // one run: no test, however far
        MakeRecord({{"1024", {40.5, 41, 41.5}}}),  // no difference: p 1
    };
    // With something to compare, the message stays empty.
    const Comparison c = CompareResults(results);
    EXPECT_EQ(c.message, "");
    ASSERT_EQ(c.resolutions.size(), 1u);
    EXPECT_EQ(c.resolutions[0].sizeText, "1024 x 768");

    struct Expected {
        double value;
        double delta;
        Significance significance;
        std::optional<double> p;
        int count;
        double deviation;
    };
    // The first result is the reference, so its delta is 0 and it has no test. The single run of
    // 50 is +21.95 % but has SD 0 and no test. The last result's mean equals 41, so t is 0 and p
    // is 1.
    const Expected expected[] = {
        {41, 0, Significance::Reference, std::nullopt, 3, 1},
        {45, 9.7560975609756095, Significance::Significant, 0.0080498931008, 3, 1},
        {42, 2.4390243902439024, Significance::NotSignificant, 0.2208808404941, 3, 0.5},
        {50, 21.951219512195124, Significance::CannotTell, std::nullopt, 1, 0},
        {41, 0, Significance::NotSignificant, 1.0, 3, 0.5},
    };
    const auto& values = c.resolutions[0].values;
    ASSERT_EQ(values.size(), std::size(expected));
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(values[i].value, expected[i].value);
        // Every value here has a delta because the reference mean of 41 is not zero; the
        // zero-first case further down has none.
        ASSERT_TRUE(values[i].deltaPercent);
        EXPECT_NEAR(*values[i].deltaPercent, expected[i].delta, 1e-9);
        EXPECT_EQ(values[i].significance, expected[i].significance);
        // In this table a test exists only for a non-reference value with two or more runs on each
        // side.
        ASSERT_EQ(values[i].test.has_value(), expected[i].p.has_value());
        if (expected[i].p) {
            EXPECT_NEAR(values[i].test->p, *expected[i].p, 1e-9);
        }
        // Each value carries its own runs' spread for the page.
        EXPECT_EQ(values[i].runs.count, expected[i].count);
        // The sample SD of {41.5, 42, 42.5} is 0.5, and a single run gives 0.
        EXPECT_NEAR(values[i].runs.standardDeviation, expected[i].deviation, 1e-12);
    }
}

TEST(JudgeDifference, WelchsTestAtFivePercentAndNoTestForASingleRun) {
    struct Case {
        const char* name;
        std::vector<double> a;
        std::vector<double> b;
        Significance expected;
    };
    // A single run on either side always gives CannotTell, whether the values are equal or far
    // apart. With no spread on either side, the verdict turns on whether the means differ at all,
    // so 40 against 40.1 is already Significant.
    const Case cases[] = {
        {"single runs each", {40}, {45}, Significance::CannotTell},
        {"single equal runs", {40}, {40}, Significance::CannotTell},
        {"a single run on the first side", {40}, {38, 42, 46}, Significance::CannotTell},
        {"a single run on the second side", {38, 42, 46}, {40}, Significance::CannotTell},
        {"equal runs, no spread, no difference", {40, 40}, {40, 40}, Significance::NotSignificant},
        {"equal runs, no spread, a difference", {40, 40}, {40.1, 40.1}, Significance::Significant},
        {"well apart", {40, 41, 42}, {44, 45, 46}, Significance::Significant},
        // Beyond the larger standard deviation (2.12), yet two runs each
        // leave it to chance: t 1.39, df 1.74, p 0.32.
        {"beyond the spread, but two runs each", {40, 42}, {42, 45}, Significance::NotSignificant},
        // Within one standard deviation (1.03), yet twenty runs each pin
        // both means down: t 2.47, df 38, p 0.018.
        {"within the spread, but twenty runs each",
         {39, 41, 39, 41, 39, 41, 39, 41, 39, 41, 39, 41, 39, 41, 39, 41, 39, 41, 39, 41},
         {39.8, 41.8, 39.8, 41.8, 39.8, 41.8, 39.8, 41.8, 39.8, 41.8,
          39.8, 41.8, 39.8, 41.8, 39.8, 41.8, 39.8, 41.8, 39.8, 41.8},
         Significance::Significant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JudgeDifference(ComputeStatistics(c.a), ComputeStatistics(c.b)), c.expected);
    }
}

TEST(CompareResults, OnlySizesEveryResultMeasuredInTheFirstResultsOrder) {
    // Result 1 has 800, but results 2 and 3 lack it, so it drops out. The third result's custom
    // 1024 by 768 counts as the fixed 1024 size. The kept sizes follow result 1's order: hdtv2,
    // the 1366 by 768 custom size, then 1024.
    const std::vector<ResultRecord> results = {
        MakeRecord(
            {{"800", {30}}, {"hdtv2", {20}}, {"custom", {25}, "1366", "768"}, {"1024", {28}}}),
        MakeRecord({{"1024", {29}}, {"custom", {26}, "1366", "768"}, {"hdtv2", {21}}}),
        // A custom size equal to a fixed one is the same picture to draw.
        MakeRecord(
            {{"custom", {30}, "1024", "768"}, {"hdtv2", {22}}, {"custom", {27}, "1366", "768"}}),
    };
    const Comparison c = CompareResults(results);
    std::vector<std::string> sizes;
    for (const ComparedResolution& r : c.resolutions) {
        sizes.push_back(r.sizeText);
        // Every kept size holds one value per record.
        EXPECT_EQ(r.values.size(), 3u);
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"1920 x 1080", "1366 x 768", "1024 x 768"}));
}

TEST(CompareResults, NothingToCompareGivesAMessage) {
    const std::vector<ResultRecord> apart = {MakeRecord({{"800", {30}}}),
                                             MakeRecord({{"1024", {30}}})};
    // One record measured only 800 and the other only 1024, so no size is shared.
    const Comparison none = CompareResults(apart);
    EXPECT_TRUE(none.resolutions.empty());
    EXPECT_EQ(none.message, "The results share no resolution, so there is nothing to compare.");

    const std::vector<ResultRecord> one = {MakeRecord({{"800", {30}}})};
    // One record, or none, is too few, before any size is looked at.
    EXPECT_EQ(CompareResults(one).message, "Choose two or more results to compare.");
    EXPECT_EQ(CompareResults({}).message, "Choose two or more results to compare.");
}

// A first mean of 0 cannot be divided by, so deltaPercent stays empty. Yet {0, 0} has no spread
// and {30, 31} has some, and the difference is still judged Significant.
TEST(CompareResults, AZeroFirstValueHasNoPercentage) {
    const std::vector<ResultRecord> results = {MakeRecord({{"800", {0, 0}}}),
                                               MakeRecord({{"800", {30, 31}}})};
    const Comparison c = CompareResults(results);
    ASSERT_EQ(c.resolutions.size(), 1u);
    EXPECT_FALSE(c.resolutions[0].values[1].deltaPercent);
    EXPECT_EQ(c.resolutions[0].values[1].significance, Significance::Significant);
}

TEST(CompareResults, UnstableRunsAreMarked) {
    // {30, 40} has mean 35 and sample SD 7.07, a CV of about 20 %, and is marked unstable; {30,
    // 30.5} has a CV of about 1.2 % and is not.
    const std::vector<ResultRecord> results = {MakeRecord({{"800", {30, 40}}}),
                                               MakeRecord({{"800", {30, 30.5}}})};
    const Comparison c = CompareResults(results);
    ASSERT_EQ(c.resolutions.size(), 1u);
    EXPECT_TRUE(c.resolutions[0].values[0].unstable);
    EXPECT_FALSE(c.resolutions[0].values[1].unstable);
}

// Collects the names of the listed differences in the order CompareResults gives them.
std::vector<std::string> DifferenceNames(const Comparison& c) {
    std::vector<std::string> names;
    for (const SettingDifference& d : c.differences) {
        names.push_back(d.name);
    }
    return names;
}

TEST(CompareResults, SettingsThatDifferAreListedAndOtherWorkIsFlagged) {
    // base runs in VGA mode at quality 3 on the default card; each block below changes one thing
    // in a copy of it.
    const ResultRecord base = MakeRecord({{"800", {30}}});
    {
        const std::vector<ResultRecord> same = {base, base};
        const Comparison c = CompareResults(same);
        EXPECT_TRUE(c.differences.empty());
        EXPECT_FALSE(c.workloadDiffers);
    }
    {
        // Another card is what comparisons are for: listed, not flagged.
        const std::vector<ResultRecord> cards = {
            base, MakeRecord({{"800", {35}}}, "Radeon HD 3870 - 512 MB")};
        const Comparison c = CompareResults(cards);
        // A different card is listed as a difference but leaves workloadDiffers false.
        ASSERT_EQ(DifferenceNames(c), (std::vector<std::string>{"Graphics card"}));
        EXPECT_EQ(c.differences[0].values, (std::vector<std::string>{"GeForce 8800 GT - 512 MB",
                                                                     "Radeon HD 3870 - 512 MB"}));
        EXPECT_FALSE(c.workloadDiffers);
    }
    {
        ResultRecord other = base;
        other.options.qualityLevel = 4;
        other.options.demoTitle = "Brimvale Core";
        // The note differs too, yet it is not listed. Demo comes before Quality, and quality 3 and
        // 4 read "High" and "Very High (with tweaks)".
        other.options.note = "a note is no setting";
        // base appears on both sides of the changed record, so the listed values come one per
        // record, in record order.
        const std::vector<ResultRecord> results = {base, other, base};
        const Comparison c = CompareResults(results);
        ASSERT_EQ(DifferenceNames(c), (std::vector<std::string>{"Demo", "Quality"}));
        EXPECT_EQ(c.differences[1].values,
                  (std::vector<std::string>{"High", "Very High (with tweaks)", "High"}));
        EXPECT_TRUE(c.workloadDiffers);
        // Flagged, not refused: the frame rates are still set side by side.
        EXPECT_EQ(c.resolutions.size(), 1u);
    }
    {
        ResultRecord lines = base;
        lines.options.useCustomConfig = true;
        lines.options.customConfigUsed = true;
        lines.options.customConfigLines = std::vector<std::string>{"r_VSync = 0"};
        ResultRecord otherLines = lines;
        // Both records use a custom config and only its lines differ; that alone is listed and
        // counts as other work.
        otherLines.options.customConfigLines = std::vector<std::string>{"r_VSync = 1"};
        const std::vector<ResultRecord> results = {lines, otherLines};
        const Comparison c = CompareResults(results);
        ASSERT_EQ(DifferenceNames(c), (std::vector<std::string>{"Use Custom Config File"}));
        EXPECT_TRUE(c.workloadDiffers);
    }
    {
        ResultRecord cpu = base;
        cpu.options.mode = BenchMode::Cpu;
        cpu.options.modeTitle = "CPU benchmark";
        const std::vector<ResultRecord> results = {base, cpu};
        const Comparison c = CompareResults(results);
        // Changing only the mode brings in more rows than the benchmark row, so the test pins just
        // the first two.
        const std::vector<std::string> names = DifferenceNames(c);
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], "Benchmark");
        // The processor run has no renderer of its own: its value is empty.
        EXPECT_EQ(names[1], "Renderer mode");
        EXPECT_EQ(c.differences[1].values, (std::vector<std::string>{"DirectX 9", ""}));
        EXPECT_TRUE(c.workloadDiffers);
    }
}

// Every option the comparison looks at, changed at once: each is listed in
// its place, shown as the report shows it, and flagged when it changes what
// the game draws.
TEST(CompareResults, EveryComparedOptionIsShownInItsPlace) {
    const ResultRecord base = MakeRecord({{"800", {30}}});
    ResultRecord other = base;
    // Every compared option is changed in the copy. The on/off options are written as the opposite
    // of base's value, so they differ whatever base holds.
    ResultOptions& o = other.options;
    o.modeTitle = "Other benchmark";
    o.demoTitle = "Brimvale Core";
    o.qualityLevel = 1;
    o.rendererTitle = "DirectX 10";
    o.aaText = "4x AA";
    o.afText = "16x AF";
    o.multiGpu = !base.options.multiGpu;
    o.boost = !base.options.boost;
    o.customConfigUsed = true;
    // In the expected text the empty line drops out, and each remaining line ends with "; " after
    // "Yes: ".
    o.customConfigLines = std::vector<std::string>{"r_VSync = 0", "", "e_fog = 1"};
    o.screenshot = true;
    o.screenshotFrame = 850;
    o.randomExe = !base.options.randomExe;
    // base has runCount 2, one counted run plus the skipped one, so the copy has 4.
    o.runCount = base.options.runCount + 2;

    struct Shown {
        std::string name;
        std::string otherValue;
        bool changesWorkload;
    };
    // The list follows this fixed order. The first nine options change the workload; screenshot,
    // random executable and run count do not.
    const Shown expected[] = {
        {"Benchmark", "Other benchmark", true},
        {"Demo", "Brimvale Core", true},
        {"Quality", "Low", true},
        {"Renderer mode", "DirectX 10", true},
        {"Antialising mode", "4x AA", true},
        {"Filtering mode", "16x AF", true},
        {"MultiGPU support", o.multiGpu ? "Enabled" : "Disabled", true},
        {"Boost renderer", o.boost ? "Enabled" : "Disabled", true},
        {"Use Custom Config File", "Yes: r_VSync = 0; e_fog = 1;", true},
        {"Screenshot", "At frame 850", false},
        {"Random .exe", o.randomExe ? "Enabled" : "Disabled", false},
        {"Runs per resolution", std::to_string(o.runCount), false},
    };
    const std::vector<ResultRecord> results = {base, other};
    const Comparison c = CompareResults(results);
    // The count must match, so no option outside this list may show a difference.
    ASSERT_EQ(c.differences.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(c.differences[i].name, expected[i].name);
        // Only the changed record's value is checked, through at(1).
        EXPECT_EQ(c.differences[i].values.at(1), expected[i].otherValue);
        EXPECT_EQ(c.differences[i].changesWorkload, expected[i].changesWorkload);
    }
}

TEST(CompareResults, ProcessorRunsOfAnotherQualityAreFlagged) {
    // The game's configuration follows the quality in a processor run too;
    // the options that never reach the game in one are no difference.
    ResultRecord cpu = MakeRecord({{"800", {30, 31}}});
    cpu.options.mode = BenchMode::Cpu;
    cpu.options.modeTitle = "CPU benchmark";
    cpu.options.demoTitle = "Crytek Ice";
    ResultRecord otherQuality = cpu;
    otherQuality.options.qualityLevel = 1;
    ResultRecord otherFilters = cpu;
    otherFilters.options.aaText = "4x AA";
    otherFilters.options.rendererTitle = "DirectX 10";
    otherFilters.options.multiGpu = true;
    otherFilters.options.boost = true;

    const std::vector<ResultRecord> quality = {cpu, otherQuality};
    const Comparison q = CompareResults(quality);
    // Quality 1 shows as "Low" against "High" and is the only listed difference.
    ASSERT_EQ(DifferenceNames(q), (std::vector<std::string>{"Quality"}));
    EXPECT_EQ(q.differences[0].values, (std::vector<std::string>{"High", "Low"}));
    EXPECT_TRUE(q.differences[0].changesWorkload);
    EXPECT_TRUE(q.workloadDiffers);

    const std::vector<ResultRecord> filters = {cpu, otherFilters};
    const Comparison f = CompareResults(filters);
    // AA, renderer, multiGPU and boost all differ here, yet in CPU mode none is listed and
    // workloadDiffers stays false.
    EXPECT_TRUE(f.differences.empty());
    EXPECT_FALSE(f.workloadDiffers);
}

}  // namespace
}  // namespace fw
