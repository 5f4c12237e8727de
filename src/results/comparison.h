#pragma once
// Two or more results side by side: per resolution they all measured, one
// value per result (the mean of its counted runs' averages) with the spread of
// those runs, its difference to the first result and whether Welch's t-test
// finds that difference beyond chance; and the settings in which the results
// differ.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "results/result_record.h"
#include "results/welch_test.h"

namespace fw {

enum class Significance {
    Reference,       // the first result, which the others are measured against
    Significant,     // Welch's t-test: p below kSignificanceLevel
    NotSignificant,  // Welch's t-test: p at or above kSignificanceLevel
    CannotTell,      // a single counted run on either side: no spread, no test
};

struct ComparedValue {
    double value = 0;  // the mean of the counted runs' averages
    // The counted runs' own statistics at this size: count, spread, range.
    RunStatistics runs;
    // (value - first) / first in percent; 0 for the first, none when the first is 0.
    std::optional<double> deltaPercent;
    Significance significance = Significance::Reference;
    // The test against the first result; none for the first and when it cannot tell.
    std::optional<WelchTest> test;
    // The result's own runs disagree by more than kUnstablePercent.
    bool unstable = false;
};

struct ComparedResolution {
    std::string sizeText;               // "1024 x 768"
    std::vector<ComparedValue> values;  // one per result, in the order given
};

struct SettingDifference {
    std::string name;                 // "Quality", "Graphics card", ...
    std::vector<std::string> values;  // one per result
    // The game had other work to do (quality, demo, renderer, ...): the frame
    // rates measure different things.
    bool changesWorkload = false;
};

struct Comparison {
    // Sizes every result measured, in the first result's order.
    std::vector<ComparedResolution> resolutions;
    std::vector<SettingDifference> differences;
    bool workloadDiffers = false;
    // Why there is nothing to compare; empty when `resolutions` holds something.
    std::string message;
};

inline constexpr std::string_view kTooFewResultsMessage = "Choose two or more results to compare.";
inline constexpr std::string_view kNoSharedResolutionMessage =
    "The results share no resolution, so there is nothing to compare.";

// Welch's t-test on the counted runs' averages at the 5 % level, two-sided;
// CannotTell when either result has a single counted run.
Significance JudgeDifference(const RunStatistics& a, const RunStatistics& b);

// A setting of a result with the text a comparison shows for it.
struct SettingText {
    std::string name;
    std::string value;
    bool changesWorkload = false;
};

// The settings a comparison looks at, in a fixed order: the run's options that
// shape what the game draws or how often, and the machine's facts. Options
// that never reach the game in a processor run (renderer, filters, multi-GPU,
// boost) are left out of one, as in the report; its quality stays, because the
// game's configuration is written for it in both kinds.
std::vector<SettingText> ComparedSettings(const ResultRecord& record);

Comparison CompareResults(std::span<const ResultRecord> results);

}  // namespace fw
