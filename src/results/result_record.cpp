/*
 * Assembles the parts of a result record from a finished run. MakeResultOptions copies the user's
 * request field by field and takes titles, the run count and the custom-config outcome from the
 * run's facts. MakeResolutionResult labels one resolution's runs by tag and derives their repeat
 * statistics through CountedAverages.
 */
#include "results/result_record.h"

#include <utility>

#include "bench/resolution_catalogue.h"
#include "run/run_request.h"

namespace fw {

ResultOptions MakeResultOptions(const RunRequest& request, const RunFacts& facts) {
    // Starts default-constructed, so any ResultOptions field not assigned below keeps its default
    // in the record.
    ResultOptions o;
    o.mode = request.mode;
    o.modeTitle = facts.modeTitle;
    o.rows = request.rows;
    o.customSize = request.customSize;
    o.customWidth = request.customWidth;
    o.customHeight = request.customHeight;
    o.qualityLevel = request.qualityLevel;
    o.markedQuality = request.markedQuality;
    o.aaItem = request.aaItem;
    o.afItem = request.afItem;
    o.aaText = request.aaText;
    o.afText = request.afText;
    o.renderer = request.renderer;
    o.rendererTitle = facts.rendererTitle;
    o.demoItem = request.demoItem;
    o.cpuDemoItem = request.cpuDemoItem;
    o.customDemoPath = request.customDemoPath;
    o.levelName = request.levelName;
    o.demoTitle = facts.demoTitle;
    o.runsVga = request.runsVga;
    o.runsCpu = request.runsCpu;
    o.runCount = facts.runCount;
    o.skipFirst = request.skipFirst;
    o.multiGpu = request.multiGpu;
    o.boost = request.boost;
    o.randomExe = request.randomExe;
    o.screenshot = request.screenshot;
    o.screenshotFrame = request.screenshotFrame;
    o.note = request.note;
    o.useCustomConfig = request.useCustomConfig;
    o.customConfigPath = request.customConfigPath;
    o.customConfigFound = request.customConfigFound;
    o.customConfigLines = request.customConfigLines;
    o.customConfigUsed = facts.customConfigUsed;
    return o;
}

std::vector<double> CountedAverages(std::span<const PlayedRun> runs) {
    std::vector<double> averages;
    for (const PlayedRun& run : runs) {
        // Skipped runs and runs whose log gave no exact average are left out, so the count can be
        // below the number played; playing order is kept.
        if (!run.skipped && run.average.exact) {
            averages.push_back(*run.average.exact);
        }
    }
    return averages;
}

ResolutionResult MakeResolutionResult(std::string_view tag, const std::string& customWidth,
                                      const std::string& customHeight,
                                      std::vector<PlayedRun> runs) {
    ResolutionResult result;
    result.tag = std::string(tag);
    // A tag the catalogue does not resolve leaves sizeText empty rather than failing.
    if (const auto entry = EntryForTag(tag, customWidth, customHeight)) {
        result.sizeText = entry->ModeText;
    }
    result.runs = std::move(runs);
    // Reads result.runs, not the parameter, because the parameter is empty after the move above.
    result.statistics = ComputeStatistics(CountedAverages(result.runs));
    return result;
}

}  // namespace fw
