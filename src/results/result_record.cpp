#include "results/result_record.h"

#include <utility>

#include "bench/resolution_catalogue.h"

namespace fw {

std::vector<double> CountedAverages(std::span<const PlayedRun> runs) {
    std::vector<double> averages;
    for (const PlayedRun& run : runs) {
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
    if (const auto entry = EntryForTag(tag, customWidth, customHeight)) {
        result.sizeText = entry->ModeText;
    }
    result.runs = std::move(runs);
    result.statistics = ComputeStatistics(CountedAverages(result.runs));
    return result;
}

}  // namespace fw
