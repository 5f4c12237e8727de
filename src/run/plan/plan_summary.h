#pragma once
// The summary a plan leaves in the results folder when its last entry has
// ended: "<plan name>_summary.htm" and ".csv", one row per entry with the
// options it named, how it ended, per resolution the mean, median and spread
// of its counted runs' average frame rates, and its report.
#include <string>
#include <vector>

#include "run/plan/plan_outcome.h"

namespace fw {

// "C:\plans\night.ini" -> "night_summary" (the name without folder and extension).
std::string SummaryBaseName(const std::string& planPath);

// The page, Windows-1252, CR LF after each line. Every text from the plan or
// the run is escaped. A report in `summaryFolder` is linked by its name, any
// other by a file address.
std::string SummaryHtml(const std::string& planName, const std::vector<PlanEntryOutcome>& outcomes,
                        const std::string& summaryFolder);

// RFC 4180 in UTF-8 (no byte order mark), like the result files' CSV: a
// header row, then one row per entry, CR LF after each row; a field with a
// comma, a quote or a line break is quoted, its quotes doubled. Numbers have
// a decimal point and every digit; a field with nothing to say is empty.
std::string SummaryCsv(const std::vector<PlanEntryOutcome>& outcomes);

}  // namespace fw
