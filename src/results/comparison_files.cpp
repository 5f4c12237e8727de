#include "results/comparison_files.h"

#include "common/text.h"
#include "results/chart_export.h"
#include "results/comparison_page.h"

namespace fw {

ComparisonFiles WriteComparison(std::span<const ResultRecord> records, const std::string& folder,
                                const std::string& timestamp, char thousandsMark, FileSystem& files,
                                SurfaceFactory& surfaces) {
    ComparisonFiles out;
    const Comparison comparison = CompareResults(records);
    if (!comparison.message.empty()) {
        out.messages.push_back(comparison.message);
        return out;
    }
    std::string chartName = ComparisonChartImageName(timestamp);
    const ResultsChart chart = ComparisonChart(comparison, records.size(), thousandsMark);
    const std::optional<std::string> jpeg = ChartJpeg(chart, surfaces);
    if (jpeg && files.WriteFileAtomic(folder + chartName, *jpeg)) {
        out.chartPath = folder + chartName;
    } else {
        out.messages.push_back("The comparison chart could not be saved to " + folder + chartName +
                               ".");
        chartName.clear();
    }
    const std::string pagePath = folder + ComparisonFileName(timestamp);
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
