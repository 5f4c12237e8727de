#include "results/comparison_files.h"

#include "common/text.h"
#include "results/chart_export.h"
#include "results/comparison_page.h"

namespace fw {
namespace {

// Comparisons are named after the second they were made in; a second one in
// the same second (or a file of the user's under that name) must not be
// overwritten, so the name gains "_2", "_3", ... until both files are free.
std::string FreeComparisonStem(const std::string& folder, const std::string& timestamp,
                               FileSystem& files) {
    std::string stem = timestamp;
    for (int n = 2; files.FileExists(folder + ComparisonFileName(stem)) ||
                    files.FileExists(folder + ComparisonChartImageName(stem));
         ++n) {
        stem = timestamp + "_" + std::to_string(n);
    }
    return stem;
}

}  // namespace

ComparisonFiles WriteComparison(std::span<const ResultRecord> records, const std::string& folder,
                                const std::string& timestamp, char thousandsMark, FileSystem& files,
                                SurfaceFactory& surfaces) {
    ComparisonFiles out;
    const Comparison comparison = CompareResults(records);
    if (!comparison.message.empty()) {
        out.messages.push_back(comparison.message);
        return out;
    }
    const std::string stem = FreeComparisonStem(folder, timestamp, files);
    std::string chartName = ComparisonChartImageName(stem);
    const ResultsChart chart = ComparisonChart(comparison, records.size(), thousandsMark);
    const std::optional<std::string> jpeg = ChartJpeg(chart, surfaces);
    if (jpeg && files.WriteFileAtomic(folder + chartName, *jpeg)) {
        out.chartPath = folder + chartName;
    } else {
        out.messages.push_back("The comparison chart could not be saved to " + folder + chartName +
                               ".");
        chartName.clear();
    }
    const std::string pagePath = folder + ComparisonFileName(stem);
    if (files.WriteFileAtomic(pagePath,
                              JoinCrLf(ComparisonPageLines(records, comparison, chartName)))) {
        out.pagePath = pagePath;
        out.messages.push_back(std::string(kComparisonWrittenPrefix) + pagePath);
    } else {
        out.messages.push_back("The comparison could not be saved to " + pagePath + ".");
    }
    return out;
}

}  // namespace fw
