/*
 * Holds the data behind the results chart. The default constructor sets up the Min, Average and
 * Max series with fixed colours, and AddChartPoints appends one point to each of them per
 * resolution. Render hands the whole object to ComposeChart for layout and then to PaintChart for
 * drawing. Points accumulate until ClearChart, and the width stays from one render to the next.
 */
#include "results/chart.h"

#include <utility>

#include "results/chart_picture.h"

namespace fw {
namespace {

constexpr Rgb kMinColour{255, 106, 106};
constexpr Rgb kAverageColour{252, 185, 124};
constexpr Rgb kMaxColour{103, 165, 1};

}  // namespace

ResultsChart::ResultsChart(char thousandsMark)
    : title_("Brimvale Framewright"), thousandsMark_(thousandsMark) {
    // "Min" values are written as plain whole numbers; the other two keep the
    // grouped default format.
    series_ = {
        ChartSeries{"Min", kMinColour, MarkFormat::WholeNumber, {}},
        ChartSeries{"Average", kAverageColour, MarkFormat::Grouped, {}},
        ChartSeries{"Max", kMaxColour, MarkFormat::Grouped, {}},
    };
}

ResultsChart::ResultsChart(std::string title, std::string subtitle, std::vector<ChartSeries> series,
                           int width, char thousandsMark)
    : width_(width),
      title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      series_(std::move(series)),
      thousandsMark_(thousandsMark) {}

void ResultsChart::ClearChart() {
    for (ChartSeries& series : series_) {
        series.points.clear();
    }
}

void ResultsChart::SetChartDemo(const std::string& demoTitle) {
    subtitle_ = "Demo: " + demoTitle;
}

void ResultsChart::AddChartPoints(const std::string& label, std::optional<std::int32_t> minimum,
                                  std::int32_t average, std::optional<std::int32_t> maximum) {
    const std::optional<std::int32_t> values[] = {minimum, average, maximum};
    // Only the first three series receive values, so a chart with fewer series takes fewer values
    // and extra series are left untouched.
    for (std::size_t s = 0; s < series_.size() && s < 3; ++s) {
        // An unmeasured value is stored as 0, so the point keeps its place and its label.
        AddPoint(s, label, static_cast<double>(values[s].value_or(0)));
        if (!values[s] && s < series_.size()) {
            // back() is the point AddPoint just appended; it always appends when the index is in
            // range, as it is here.
            series_[s].points.back().measured = false;
        }
    }
}

void ResultsChart::AddPoint(std::size_t series, const std::string& label, double value) {
    if (series < series_.size()) {
        series_[series].points.push_back(ChartPoint{value, label, series_[series].colour});
    }
}

void ResultsChart::SetWidthForResolutions(int resolutionCount) {
    width_ = ChartWidthForResolutions(resolutionCount, width_);
}

void ResultsChart::Render(Canvas& canvas) const {
    // The layout follows the canvas's own size, not Width(); a surface made at Width() by Height()
    // gives the chart's intended layout.
    PaintChart(ComposeChart(*this, canvas.Width(), canvas.Height(), canvas), canvas);
}

}  // namespace fw
