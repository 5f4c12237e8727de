#pragma once
// How the entries of a plan ended: what the journal keeps and the summary shows.
#include <string>
#include <vector>

#include "results/run_statistics.h"
#include "run/plan/ini_reader.h"

namespace fw {

// One resolution of an entry, under the resolution's title ("1024 × 768"):
// how its counted runs' average frame rates fell.
struct ResolutionScore {
    std::string resolution;
    // The counted runs; 0 when an earlier Framewright recorded the resolution
    // without them (it kept only the first counted run, which is no summary).
    int runs = 0;
    double mean = 0;
    double median = 0;
    double standardDeviation = 0;  // the sample's; 0 for a single run
    double lowest = 0;             // the lowest and highest average
    double highest = 0;
    friend bool operator==(const ResolutionScore&, const ResolutionScore&) = default;
};

// The resolution's score from the statistics of its counted runs.
ResolutionScore MakeResolutionScore(std::string resolution, const RunStatistics& statistics);

enum class EntryState {
    Started,   // the entry began; nothing is known of its end
    Finished,  // the entry's run ended with its report
    Failed,    // the entry's run was refused or aborted
    // Stop was pressed during the entry: it has not ended and runs again at
    // the plan's next start; its start does not count as an interruption.
    Stopped,
};

struct PlanEntryOutcome {
    std::string name;
    // The option values the entry names (the rest were the stored ones),
    // "Mode" and "Level" among them when the entry gave them.
    std::vector<IniValue> options;
    EntryState state = EntryState::Started;  // Started: the entry never ended
    std::string reason;                      // Failed: why
    std::string reportPath;                  // Finished: the report's full path
    std::vector<ResolutionScore> scores;
    // "Share=1": the result's page on the hub, or where it stands in the
    // outbox; empty for an entry that shares nothing.
    std::string shared;
};

}  // namespace fw
