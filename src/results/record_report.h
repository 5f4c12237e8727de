#pragma once
// The HTML report of a finished run, drawn from its result record alone: the
// header from the record's facts and options, each resolution's heading and
// the result line of every counted repetition, the chart image when one lies
// beside the report, and the footer.
#include <string>
#include <vector>

#include "results/demo_log.h"
#include "results/result_record.h"

namespace fw {

// What the page says beside the record: the start time in the user's own date
// format, and the chart image's file name ("" when no chart image was saved).
struct ReportPageExtras {
    std::string startTimeText;
    std::string chartImageName;
};

// The figures a counted repetition shows: its whole numbers, the average
// always one (a counted repetition without one makes the log unusable).
RunScores ScoresOf(const PlayedRun& run);

// A resolution's heading and one result line per counted repetition, numbered
// from 1; throws std::invalid_argument for a tag that names no resolution.
std::vector<std::string> ResolutionReportLines(const ResolutionResult& resolution,
                                               const std::string& customWidth,
                                               const std::string& customHeight);

// Every line of the report, in the order the page shows them.
std::vector<std::string> ReportPageLines(const ResultRecord& record,
                                         const ReportPageExtras& extras);

}  // namespace fw
