/*
 * Builds the report's lines from the result record alone. The header takes the record's program
 * version, system facts and options, plus the caller's start time text. Each resolution then adds
 * its heading and one numbered line per counted repetition. The chart image line, if any, follows,
 * and the footer comes last.
 */
#include "results/record_report.h"

#include "results/report.h"

namespace fw {
namespace {

ReportHeaderValues HeaderValues(const ResultRecord& record, const std::string& startTimeText) {
    const ResultOptions& o = record.options;
    ReportHeaderValues values;
    values.programVersion = record.programVersion;
    values.startTime = startTimeText;
    values.facts = record.system;
    values.note = o.note;
    values.mode = o.mode;
    values.modeTitle = o.modeTitle;
    values.demoTitle = o.demoTitle;
    values.qualityLevel = o.qualityLevel;
    values.rendererTitle = o.rendererTitle;
    values.aaText = o.aaText;
    values.afText = o.afText;
    values.multiGpu = o.multiGpu;
    values.boost = o.boost;
    values.customConfig = o.customConfigUsed;
    values.randomExe = o.randomExe;
    return values;
}

}  // namespace

RunScores ScoresOf(const PlayedRun& run) {
    // The minimum and maximum stay none when the engine did not measure them, so ReportText shows
    // them as not measured; an average with no whole number shows as 0.
    return RunScores{run.minimum.whole, run.average.whole.value_or(0), run.maximum.whole};
}

std::vector<std::string> ResolutionReportLines(const ResolutionResult& resolution,
                                               const std::string& customWidth,
                                               const std::string& customHeight) {
    std::vector<std::string> lines = {ResolutionHeading(resolution.tag, customWidth, customHeight)};
    // Counted repetitions are numbered on their own, so a skipped first one uses up no number:
    // repetitions 2, 3 and 4 after a skipped 1 become Result(1) to Result(3).
    int counted = 0;
    for (const PlayedRun& run : resolution.runs) {
        if (!run.skipped) {
            lines.push_back(ResultLine(++counted, ScoresOf(run)));
        }
    }
    return lines;
}

std::vector<std::string> ReportPageLines(const ResultRecord& record,
                                         const ReportPageExtras& extras) {
    std::vector<std::string> lines = ReportHeaderLines(HeaderValues(record, extras.startTimeText));
    for (const ResolutionResult& resolution : record.resolutions) {
        for (std::string& line : ResolutionReportLines(resolution, record.options.customWidth,
                                                       record.options.customHeight)) {
            lines.push_back(std::move(line));
        }
    }
    // An empty image name means no chart image was saved, so the page gets no image line and goes
    // straight to the footer.
    if (!extras.chartImageName.empty()) {
        lines.push_back(ChartImageLine(extras.chartImageName));
    }
    for (std::string& line : ReportFooterLines()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace fw
