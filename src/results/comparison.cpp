/*
 * Builds the comparison of two or more saved results. ComparedSettings turns each record's options
 * and system facts into named texts. CompareResults gathers every name across the records, keeps
 * those whose values are not all equal, and notes whether any of them changes the workload. It
 * then matches resolutions by their size text against the first record, which serves as the
 * reference. For each size present in every record it stores the mean, the statistics, the percent
 * change and a Welch t-test verdict.
 */
#include "results/comparison.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "bench/option_catalogue.h"
#include "results/quality_names.h"

namespace fw {
namespace {

std::string EnabledText(bool on) {
    return on ? "Enabled" : "Disabled";
}

std::string CustomConfigText(const ResultOptions& o) {
    if (!o.customConfigUsed) {
        return "No";
    }
    // The lines themselves: two files of the same name may say different things.
    std::string text = "Yes:";
    if (o.customConfigLines) {
        for (const std::string& line : *o.customConfigLines) {
            // Empty lines are skipped: the lines "a=1", "" and "b=2" give "Yes: a=1; b=2;".
            if (!line.empty()) {
                text += " " + line + ";";
            }
        }
    }
    return text;
}

std::string ShownText(const OptionRow& row, const ResultOptions& o) {
    switch (row.shownAs) {
        case ShownAs::Text:
            // A row without a member pointer gives empty text here, and "Disabled" in the flag
            // cases below.
            return row.text ? o.*row.text : std::string();
        case ShownAs::Number:
            return row.whole ? std::to_string(o.*row.whole) : std::string();
        case ShownAs::Enabled:
            return EnabledText(row.flag && o.*row.flag);
        case ShownAs::Quality:
            return std::string(QualityName(o.qualityLevel));
        case ShownAs::Frame:
            // With the flag set and frame 300, this reads "At frame 300".
            return row.flag && o.*row.flag ? "At frame " + std::to_string(o.screenshotFrame)
                                           : "Disabled";
        case ShownAs::CustomConfig:
            return CustomConfigText(o);
    }
    // Reached only for a shownAs value outside the cases above.
    return std::string();
}

// The first resolution with an equal size text wins; null when none matches.
const ResolutionResult* FindSize(const ResultRecord& record, const std::string& sizeText) {
    for (const ResolutionResult& r : record.resolutions) {
        if (r.sizeText == sizeText) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace

Significance JudgeDifference(const RunStatistics& a, const RunStatistics& b) {
    const std::optional<WelchTest> test = WelchTTest(a, b);
    if (!test) {
        return Significance::CannotTell;
    }
    return test->Significant() ? Significance::Significant : Significance::NotSignificant;
}

std::vector<SettingText> ComparedSettings(const ResultRecord& record) {
    const ResultOptions& o = record.options;
    std::vector<const OptionRow*> compared;
    for (const OptionRow& row : OptionCatalogue()) {
        // Only rows with a caption are compared, and rows marked graphics-card-only appear only in
        // Vga mode.
        if (!row.caption.empty() && (!row.graphicsCardOnly || o.mode == BenchMode::Vga)) {
            compared.push_back(&row);
        }
    }
    // stable_sort keeps catalogue order among rows with the same comparisonPlace.
    std::stable_sort(compared.begin(), compared.end(), [](const OptionRow* a, const OptionRow* b) {
        return a->comparisonPlace < b->comparisonPlace;
    });
    std::vector<SettingText> settings;
    for (const OptionRow* row : compared) {
        settings.push_back({std::string(row->caption), ShownText(*row, o), row->changesWorkload});
    }
    // System facts always follow the option rows, in this fixed order.
    settings.push_back({"Operating system", record.system.OperatingSystem, false});
    settings.push_back({"System memory", record.system.SystemMemory, false});
    settings.push_back({"CPU", record.system.CpuName, false});
    settings.push_back({"CPU speed", record.system.CpuSpeed + " MHz", false});
    settings.push_back({"Graphics card", record.system.GraphicsCard, false});
    settings.push_back({"Program version", record.programVersion, false});
    return settings;
}

Comparison CompareResults(std::span<const ResultRecord> results) {
    Comparison out;
    if (results.size() < 2) {
        out.message = std::string(kTooFewResultsMessage);
        return out;
    }

    // Settings: a name that one result lacks (a processor run has no quality)
    // counts as differing, with an empty value there.
    std::vector<std::vector<SettingText>> settings;
    for (const ResultRecord& r : results) {
        settings.push_back(ComparedSettings(r));
    }
    std::vector<SettingText> names;
    for (const auto& list : settings) {
        for (const SettingText& s : list) {
            // The first occurrence of a name fixes both its place and its changesWorkload flag.
            const bool known = std::any_of(names.begin(), names.end(),
                                           [&](const SettingText& n) { return n.name == s.name; });
            if (!known) {
                names.push_back(s);
            }
        }
    }
    for (const SettingText& name : names) {
        SettingDifference difference{name.name, {}, name.changesWorkload};
        for (const auto& list : settings) {
            const auto it = std::find_if(list.begin(), list.end(),
                                         [&](const SettingText& s) { return s.name == name.name; });
            // A missing name counts as an empty value, so it differs from any non-empty value.
            difference.values.push_back(it == list.end() ? std::string() : it->value);
        }
        // Any unequal neighbouring pair means the values are not all equal; {"Yes", "Yes", "No"}
        // differs.
        const bool differs = std::adjacent_find(difference.values.begin(), difference.values.end(),
                                                std::not_equal_to<>()) != difference.values.end();
        if (differs) {
            out.workloadDiffers = out.workloadDiffers || difference.changesWorkload;
            out.differences.push_back(std::move(difference));
        }
    }

    // Resolutions by their size: a custom 1024 x 768 measures what the fixed one does.
    const ResultRecord& first = results.front();
    for (const ResolutionResult& reference : first.resolutions) {
        const bool seen = std::any_of(
            out.resolutions.begin(), out.resolutions.end(),
            [&](const ComparedResolution& c) { return c.sizeText == reference.sizeText; });
        // Repeated size texts in the first record and empty size texts are skipped.
        if (seen || reference.sizeText.empty()) {
            continue;
        }
        ComparedResolution compared{reference.sizeText, {}};
        // Only the first record's sizes are considered, and a size missing from any record drops
        // out entirely.
        bool everywhere = true;
        for (const ResultRecord& r : results) {
            const ResolutionResult* own = FindSize(r, reference.sizeText);
            if (!own) {
                everywhere = false;
                break;
            }
            ComparedValue value;
            value.value = own->statistics.mean;
            value.runs = own->statistics;
            value.unstable = own->statistics.unstable;
            // The reference is recognised by address, since the loop runs over the same span.
            if (&r == &first) {
                value.deltaPercent = 0.0;
                value.significance = Significance::Reference;
            } else {
                // With a zero reference mean, deltaPercent keeps its default. A reference of 50
                // and a mean of 60 give +20.
                if (reference.statistics.mean != 0) {
                    value.deltaPercent = (own->statistics.mean - reference.statistics.mean) *
                                         100.0 / reference.statistics.mean;
                }
                value.test = WelchTTest(reference.statistics, own->statistics);
                value.significance = JudgeDifference(reference.statistics, own->statistics);
            }
            compared.values.push_back(value);
        }
        if (everywhere) {
            out.resolutions.push_back(std::move(compared));
        }
    }
    if (out.resolutions.empty()) {
        out.message = std::string(kNoSharedResolutionMessage);
    }
    return out;
}

}  // namespace fw
