#pragma once
// The flags a result carries, each with its reason in words, worked out when
// the result is shown: an outlier is judged against its group as it is now.
#include <functional>
#include <string>
#include <vector>

#include "hub/group_figures.h"
#include "hub/score_row.h"

namespace fw::hub {

struct ResultFlag {
    std::string kind;        // "unstable", "outlier", "unverified", "custom_configuration"
    std::string resolution;  // empty for a flag of the whole result
    std::string reason;
    friend bool operator==(const ResultFlag&, const ResultFlag&) = default;
};

// The group figures of one of the result's rows.
using GroupOf = std::function<GroupFigures(const ScoreRow&)>;

std::vector<ResultFlag> FlagsOf(const std::vector<ScoreRow>& scores, bool verified,
                                const GroupOf& groupOf);

}  // namespace fw::hub
