/*
 * Builds a result's flags in a fixed order. First come the whole-result flags, unverified and
 * custom configuration; the custom configuration is read from the first row only. Then, for each
 * row in turn, come unstable and outlier, where the outlier is judged by the figures that groupOf
 * returns.
 */
#include "hub/result_flags.h"

namespace fw::hub {

std::vector<ResultFlag> FlagsOf(const std::vector<ScoreRow>& scores, bool verified,
                                const GroupOf& groupOf) {
    std::vector<ResultFlag> flags;
    if (!verified) {
        flags.push_back({"unverified", "", "uploaded without a rig token"});
    }
    if (!scores.empty() && scores.front().customConfig) {
        flags.push_back(
            {"custom_configuration", "", "the game ran with a custom configuration file"});
    }
    for (const ScoreRow& s : scores) {
        if (s.unstable) {
            // A cv of -1 means the mean was 0, so no percentage can be given.
            const std::string spread =
                s.cv >= 0 ? "the counted runs vary by " + OneDecimal(s.cv) + " % (above 3 %)"
                          : "the counted runs differ while their mean is 0 FPS";
            flags.push_back({"unstable", s.resolution, spread});
        }
        const GroupFigures figures = groupOf(s);
        if (figures.outlier) {
            flags.push_back({"outlier", s.resolution, OutlierReason(figures)});
        }
    }
    return flags;
}

}  // namespace fw::hub
