/*
 * Builds small ResultRecord values for the comparison tests. MakeRecord fills in the same program,
 * system and VGA-mode options every time, with a card and quality the caller can choose. For each
 * SizeRuns entry it marks the matching resolution row or the custom size, then adds a resolution
 * whose runs are one skipped run followed by one counted run per listed average.
 */
#pragma once
// Small result records for comparison and listing tests: a graphics-card run
// whose resolutions each hold the counted averages given (a skipped first run
// is added before them).
#include <string>
#include <utility>
#include <vector>

#include "bench/resolution_catalogue.h"
#include "results/result_record.h"

namespace fw::testing {

struct SizeRuns {
    std::string tag;
    std::vector<double> averages;
    // Left empty for fixed sizes; with the "custom" tag they go to EntryForTag and
    // MakeResolutionResult together with the tag.
    std::string customWidth = "";
    std::string customHeight = "";
};

// The minimum and maximum are fixed at 1 and 99 whatever the average. The average's text comes
// from std::to_string, so 40 reads "40.000000", and its whole part is truncated, so 41.5 gives 41.
inline PlayedRun PlayedAverage(int repetition, bool skipped, double average) {
    PlayedRun run;
    run.repetition = repetition;
    run.skipped = skipped;
    const std::string text = std::to_string(average);
    run.average = LogValue{text, average, static_cast<std::int32_t>(average)};
    run.minimum = LogValue{"1", 1.0, 1};
    run.maximum = LogValue{"99", 99.0, 99};
    return run;
}

inline ResultRecord MakeRecord(const std::vector<SizeRuns>& sizes,
                               const std::string& card = "GeForce 8800 GT - 512 MB",
                               int quality = 3) {
    ResultRecord r;
    r.programVersion = "1.0.0.0";
    r.timestamp = "143005__09_12_2008";
    r.started = DateTime{2008, 12, 9, 14, 30, 5};
    r.ended = DateTime{2008, 12, 9, 14, 40, 0};
    r.system = SystemFacts{"Windows Vista", "4096 MB", "Core 2 Duo", "2400", card};
    r.options.mode = BenchMode::Vga;
    r.options.modeTitle = "VGA benchmark";
    r.options.demoTitle = "Crytek Built-in";
    r.options.qualityLevel = quality;
    r.options.rendererTitle = "DirectX 9";
    r.options.aaText = "No AA";
    r.options.afText = "No AF";
    for (const SizeRuns& size : sizes) {
        // A tag that EntryForTag does not know marks no option, yet its resolution is still added
        // below.
        if (const auto entry = EntryForTag(size.tag, size.customWidth, size.customHeight)) {
            if (entry->Position) {
                r.options.rows[static_cast<std::size_t>(*entry->Position)] = true;
            } else {
                r.options.customSize = true;
                r.options.customWidth = size.customWidth;
                r.options.customHeight = size.customHeight;
            }
        }
        std::vector<PlayedRun> runs;
        int repetition = 1;
        runs.push_back(PlayedAverage(repetition++, true, 1.0));
        for (double average : size.averages) {
            runs.push_back(PlayedAverage(repetition++, false, average));
        }
        // repetition ends one past the last run, so runCount includes the skipped run: averages
        // {40, 41, 42} give runs 1 to 4 and a runCount of 4. Each size overwrites it, so the last
        // size decides.
        r.options.runCount = repetition - 1;
        r.resolutions.push_back(
            MakeResolutionResult(size.tag, size.customWidth, size.customHeight, std::move(runs)));
    }
    return r;
}

}  // namespace fw::testing
