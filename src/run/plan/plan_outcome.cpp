/*
 * Copies a resolution's run statistics into the score that the journal keeps and the summary
 * shows, with minimum and maximum as lowest and highest.
 */
#include "run/plan/plan_outcome.h"

namespace fw {

ResolutionScore MakeResolutionScore(std::string resolution, const RunStatistics& statistics) {
    ResolutionScore score;
    score.resolution = std::move(resolution);
    score.runs = statistics.count;
    score.mean = statistics.mean;
    score.median = statistics.median;
    score.standardDeviation = statistics.standardDeviation;
    score.lowest = statistics.minimum;
    score.highest = statistics.maximum;
    return score;
}

}  // namespace fw
