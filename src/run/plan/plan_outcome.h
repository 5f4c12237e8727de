#pragma once
// How the entries of a plan ended: what the journal keeps and the summary shows.
#include <string>
#include <vector>

#include "results/demo_log.h"
#include "run/plan/ini_reader.h"

namespace fw {

// The scores of one resolution of an entry, under the resolution's title
// ("1024 × 768").
struct ResolutionScore {
    std::string resolution;
    RunScores scores;
};

enum class EntryState {
    Started,   // the entry began; nothing is known of its end
    Finished,  // the entry's run ended with its report
    Failed,    // the entry's run was refused or aborted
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
};

}  // namespace fw
