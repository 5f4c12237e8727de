#pragma once
// The comparison page (Windows-1252 HTML lines like the report, saved with CR
// LF after each) and its chart: one bar series per result over the
// resolutions they share.
#include <span>
#include <string>
#include <vector>

#include "results/chart.h"
#include "results/comparison.h"
#include "results/result_record.h"

namespace fw {

// "compare_" + timestamp + ".htm" and its chart "compare_" + timestamp + "chart.jpg".
std::string ComparisonFileName(const std::string& timestamp);
std::string ComparisonChartImageName(const std::string& timestamp);

// How the page and the chart name result i (from 0): "Result 1", "Result 2", ...
std::string ResultLabel(std::size_t index);

// "38.2" (one decimal, decimal point) and "+5.0 %" / "-3.1 %".
std::string FrameRateText(double value);
std::string DeltaText(double percent);
// "1.2 %": a coefficient of variation.
std::string PercentText(double percent);
// "p = 0.026" to three decimals; "p < 0.001" below that.
std::string PValueText(double p);

// The whole page. `chartImageName` is the chart's file name beside the page,
// empty when no chart was written. Every text from a result is escaped.
std::vector<std::string> ComparisonPageLines(std::span<const ResultRecord> results,
                                             const Comparison& comparison,
                                             const std::string& chartImageName);

// The chart's width for this many shared resolutions and results: the run
// chart's design width at least, wider when the bars or the legend need it.
int ComparisonChartWidth(std::size_t resolutionCount, std::size_t resultCount);

// One series per result ("Result 1", ...), one category per shared resolution,
// each value the result's mean to one decimal.
ResultsChart ComparisonChart(const Comparison& comparison, std::size_t resultCount,
                             char thousandsMark);

}  // namespace fw
