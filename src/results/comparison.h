#pragma once
// Two or more results side by side: per resolution they all measured, one
// value per result (the mean of its counted runs' averages), its difference to
// the first result and whether that difference stands out from the runs'
// spread; and the settings in which the results differ.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "results/result_record.h"

namespace fw {

enum class Significance {
    Reference,       // the first result, which the others are measured against
    Significant,     // the difference is larger than the spread of the runs
    NotSignificant,  // the difference lies within the spread of the runs
    Unknown,         // neither result has repeated runs: no spread is known
};

struct ComparedValue {
    double value = 0;  // the mean of the counted runs' averages
    // (value - first) / first in percent; 0 for the first, none when the first is 0.
    std::optional<double> deltaPercent;
    Significance significance = Significance::Reference;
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

// The difference of b to a is not significant when it is no larger than the
// larger of the two results' standard deviations; unknown when both results
// have a single counted run.
Significance JudgeDifference(const RunStatistics& a, const RunStatistics& b);

// A setting of a result with the text a comparison shows for it.
struct SettingText {
    std::string name;
    std::string value;
    bool changesWorkload = false;
};

// The settings a comparison looks at, in a fixed order: the run's options that
// shape what the game draws or how often, and the machine's facts. Options of
// the graphics-card kind only are left out of a processor run, as in the report.
std::vector<SettingText> ComparedSettings(const ResultRecord& record);

Comparison CompareResults(std::span<const ResultRecord> results);

}  // namespace fw
