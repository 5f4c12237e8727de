/*
 * Clears the chart, names the record's demo, then adds one point per resolution: the whole-number
 * scores of its first counted repetition, labelled with the size text of the resolution's
 * catalogue entry.
 */
#include "results/record_chart.h"

#include "bench/resolution_catalogue.h"
#include "results/record_report.h"

namespace fw {

void FillChart(ResultsChart& chart, const ResultRecord& record) {
    chart.ClearChart();
    chart.SetChartDemo(record.options.demoTitle);
    if (record.resolutions.size() < 2) {
        return;
    }
    for (const ResolutionResult& resolution : record.resolutions) {
        const auto entry =
            EntryForTag(resolution.tag, record.options.customWidth, record.options.customHeight);
        for (const PlayedRun& run : resolution.runs) {
            // A tag with no catalogue entry adds no point, and the break keeps later counted
            // repetitions out of the chart.
            if (entry && !run.skipped) {
                const RunScores scores = ScoresOf(run);
                chart.AddChartPoints(entry->SizeText, scores.minimum, scores.average,
                                     scores.maximum);
                break;
            }
        }
    }
}

}  // namespace fw
