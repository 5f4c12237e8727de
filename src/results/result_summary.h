#pragma once
// What a list of results shows of one result file, read without the runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/run_state.h"
#include "platform/clock.h"

namespace fw {

struct ResultSummary {
    DateTime started;
    BenchMode mode = BenchMode::None;
    std::string modeTitle;
    std::string demoTitle;
    int qualityLevel = 0;
    std::string graphicsCard;
    // "1024 x 768": the resolutions the run was asked for, in the order it
    // plays them. A result is written only when every one was measured.
    std::vector<std::string> sizes;
};

struct ResultSummaryRead {
    std::optional<ResultSummary> summary;
    std::string error;  // worded as ReadResultJson words it
};

// Parsing stops where the runs begin, once the fields before them are known;
// so a file whose runs are damaged or cut short still lists, and shows its
// fault when it is read whole.
ResultSummaryRead ReadResultSummary(std::string_view json, const std::string& fileName);

}  // namespace fw
