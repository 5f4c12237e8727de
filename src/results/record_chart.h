#pragma once
// The chart of a finished run, drawn from its result record: one point per
// resolution from its first counted repetition, when the run had more than one
// resolution (a single one gets no chart).
#include "results/chart.h"
#include "results/result_record.h"

namespace fw {

// Empties the chart, names the record's demo and adds the record's points. The
// chart's width is left as it stands: the export sets it for the resolutions.
void FillChart(ResultsChart& chart, const ResultRecord& record);

}  // namespace fw
