/*
 * Checks the HTML lines that ComparisonPageLines writes from records and the Comparison that
 * CompareResults makes of them, along with the small number and file-name formatters and the
 * comparison bar chart. For the chart, ComparisonChart builds one series per result, ComposeChart
 * lays it out against a measuring surface, and ChartJpeg encodes it through a surface factory. All
 * records come from MakeRecord, so they share one timestamp and differ only in card, quality, note
 * and frame rates. Lines are matched whole with HasLine, or by a fragment with AnyLineHolds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/recording_surfaces.h"
#include "results/chart_export.h"
#include "results/chart_picture.h"
#include "results/comparison_page.h"
#include "unit/result_record_builders.h"

namespace fw {
namespace {

using testing::MakeRecord;

// A whole-line match, so one extra space or attribute makes it fail.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool AnyLineHolds(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(ComparisonPage, ValuesDeltasAndSignificancePerResolution) {
    // Worked numbers for 1024 x 768: {40, 41, 42} has mean 41 and sample SD 1, so its CV is 1 / 41
    // = 2.4 %. The second result's mean of 45 is (45 - 41) / 41 = +9.8 % over the first.
    const std::vector<ResultRecord> results = {
        MakeRecord({{"1024", {40, 41, 42}}, {"800", {60, 80}}}),
        MakeRecord({{"1024", {44, 45, 46}}, {"800", {61, 62}}}),
        MakeRecord({{"1024", {41.5, 42, 42.5}}, {"800", {55.8, 56.2}}}),
    };
    const Comparison c = CompareResults(results);
    const std::vector<std::string> lines = ComparisonPageLines(results, c, "compare_1chart.jpg");

    EXPECT_TRUE(HasLine(lines,
                        "<tr><th>Resolution</th><th>Result 1</th><th>Result 2</th>"
                        "<th>Result 3</th></tr>"));
    // Each mean with its runs' spread; each difference with Welch's p.
    EXPECT_TRUE(HasLine(lines,
                        "<tr><th>1024 x 768</th>"
                        "<td>41.0 FPS<br><FONT size=1>SD 1.00, CV 2.4 %, 40.00\x96"
                        "42.00 FPS, 3 counted runs</FONT></td>"
                        "<td>45.0 FPS (+9.8 %)<br><FONT size=1>SD 1.00, CV 2.2 %, 44.00\x96"
                        "46.00 FPS, 3 counted runs</FONT><br><b>significant</b> (p = 0.008)</td>"
                        "<td>42.0 FPS (+2.4 %)<br><FONT size=1>SD 0.50, CV 1.2 %, 41.50\x96"
                        "42.50 FPS, 3 counted runs</FONT><br><i>not significant</i> (p = 0.221)"
                        "</td></tr>"));
    // For 800 x 600, the first result {60, 80} has mean 70 and a sample SD of the square root of
    // 200, which is 14.14, for a CV of 20.2 %; it is the only one marked unstable. Against 70,
    // 61.5 is -12.1 % and 56 is -20.0 %.
    EXPECT_TRUE(
        HasLine(lines,
                "<tr><th>800 x 600</th>"
                "<td>70.0 FPS<br><FONT size=1>SD 14.14, CV 20.2 %, 60.00\x96"
                "80.00 FPS, 2 counted runs</FONT><br><span class=\"style5\">unstable "
                "runs</span></td>"
                "<td>61.5 FPS (-12.1 %)<br><FONT size=1>SD 0.71, CV 1.1 %, 61.00\x96"
                "62.00 FPS, 2 counted runs</FONT><br><i>not significant</i> (p = 0.551)</td>"
                "<td>56.0 FPS (-20.0 %)<br><FONT size=1>SD 0.28, CV 0.5 %, 55.80\x96"
                "56.20 FPS, 2 counted runs</FONT><br><i>not significant</i> (p = 0.395)"
                "</td></tr>"));
    // The page names the test that decided.
    EXPECT_TRUE(AnyLineHolds(lines, "Welch's t-test (two-sided, unequal variances"));
    EXPECT_TRUE(AnyLineHolds(lines, "significant when p is below 0.05"));
    // The chart name passed to ComparisonPageLines becomes the image source unchanged; the
    // escaping test passes an empty name and gets no image.
    EXPECT_TRUE(HasLine(lines, "<p align=\"center\"><img src=\"compare_1chart.jpg\"><br>"));
    EXPECT_EQ(lines.front().rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    EXPECT_EQ(lines.back(), "<CENTER>Copyright (C) 2008-2026 Brimvale</CENTER><BR></BODY></HTML>");
    // All three records carry the same options from MakeRecord, so no setting differs and no
    // warning line appears.
    EXPECT_TRUE(HasLine(lines, "<p>All settings are the same.</p>"));
    // Each column links to its own record's report, named result_ plus the timestamp; MakeRecord
    // gives all three the same timestamp.
    EXPECT_TRUE(HasLine(
        lines,
        "<tr><th>Report</th>"
        "<td><a href=\"result_143005__09_12_2008.htm\">result_143005__09_12_2008.htm</a></td>"
        "<td><a href=\"result_143005__09_12_2008.htm\">result_143005__09_12_2008.htm</a></td>"
        "<td><a href=\"result_143005__09_12_2008.htm\">result_143005__09_12_2008.htm</a></td>"
        "</tr>"));
    EXPECT_FALSE(AnyLineHolds(lines, "Warning:"));
}

TEST(ComparisonPage, EveryTextIsEscapedAndStaysWindows1252) {
    ResultRecord odd = MakeRecord({{"1024", {40}}}, "ATI <Radeon> & \"X\" \xAE");
    // The note holds a CR LF pair and markup. On the page each of the two break characters becomes
    // a space, hence the two spaces before &lt;script&gt;, while the non-ASCII bytes pass through
    // unchanged.
    odd.options.note =
        "1024\xD7"
        "768\r\n<script>";
    // Quality 1 against the default 3 makes the Quality row differ, and that is what brings up the
    // warning checked below.
    odd.options.qualityLevel = 1;
    const std::vector<ResultRecord> results = {MakeRecord({{"1024", {41}}}), odd};
    const std::vector<std::string> lines =
        ComparisonPageLines(results, CompareResults(results), "");

    EXPECT_TRUE(AnyLineHolds(lines, "<td>ATI &lt;Radeon&gt; &amp; &quot;X&quot; \xAE</td>"));
    EXPECT_TRUE(AnyLineHolds(lines,
                             "<td>1024\xD7"
                             "768  &lt;script&gt;</td>"));
    EXPECT_FALSE(AnyLineHolds(lines, "<script>"));
    // Every line is checked, not only the note's line, for a leftover CR or LF.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    EXPECT_TRUE(HasLine(lines,
                        "<p class=\"style5\"><b>Warning:</b> the results were measured with "
                        "different Quality; their frame rates measure different work and compare "
                        "only roughly.</p>"));
    EXPECT_TRUE(HasLine(lines, "<tr><th>Quality</th><td>High</td><td>Low</td></tr>"));
    // A single counted run has no spread: a dash, never 0 %, and no verdict.
    EXPECT_TRUE(HasLine(lines,
                        "<tr><th>1024 x 768</th>"
                        "<td>41.0 FPS<br><FONT size=1>SD \x97, CV \x97, 41.00\x96"
                        "41.00 FPS, 1 counted run</FONT></td>"
                        "<td>40.0 FPS (-2.4 %)<br><FONT size=1>SD \x97, CV \x97, 40.00\x96"
                        "40.00 FPS, 1 counted run</FONT><br><i>cannot tell</i> (a single counted "
                        "run has no spread)</td></tr>"));
    EXPECT_FALSE(AnyLineHolds(lines, "<img"));
}

TEST(ComparisonPage, NoSharedResolutionShowsTheMessage) {
    const std::vector<ResultRecord> results = {MakeRecord({{"800", {30}}}),
                                               MakeRecord({{"1024", {30}}})};
    // When the records share no size, CompareResults's message is written onto the page as its own
    // paragraph.
    const std::vector<std::string> lines =
        ComparisonPageLines(results, CompareResults(results), "");
    EXPECT_TRUE(
        HasLine(lines, "<p>The results share no resolution, so there is nothing to compare.</p>"));
}

TEST(ComparisonTexts, NumbersAndNames) {
    // Three decimals are kept, so 0.0213780014628 shows as 0.021. Anything below 0.001, zero
    // included, becomes "p < 0.001", while 0.001 itself is still printed.
    EXPECT_EQ(PValueText(0.0213780014628), "p = 0.021");
    EXPECT_EQ(PValueText(1), "p = 1.000");
    EXPECT_EQ(PValueText(0.001), "p = 0.001");
    EXPECT_EQ(PValueText(0.000999), "p < 0.001");
    EXPECT_EQ(PValueText(0), "p < 0.001");
    EXPECT_EQ(PercentText(2.4390243902439024), "2.4 %");
    EXPECT_EQ(FrameRateText(41), "41.0");
    // Exactly one decimal: 38.25 shows as 38.2, not 38.3.
    EXPECT_EQ(FrameRateText(38.25), "38.2");
    EXPECT_EQ(DeltaText(9.756), "+9.8 %");
    EXPECT_EQ(DeltaText(-12.05), "-12.1 %");
    // A small negative change that rounds to zero shows as +0.0 %, never -0.0 %.
    EXPECT_EQ(DeltaText(-0.01), "+0.0 %");
    EXPECT_EQ(ComparisonFileName("143005__09_12_2008"), "compare_143005__09_12_2008.htm");
    EXPECT_EQ(ComparisonChartImageName("143005__09_12_2008"),
              "compare_143005__09_12_2008chart.jpg");
}

TEST(ComparisonChart, OneSeriesPerResultOverTheSharedSizes) {
    const std::vector<ResultRecord> results = {
        MakeRecord({{"1024", {40, 41}}, {"custom", {30}, "1366", "768"}}),
        MakeRecord({{"1024", {44.44}}, {"custom", {33.36}, "1366", "768"}}),
        MakeRecord({{"1024", {50}}, {"custom", {35}, "1366", "768"}}),
    };
    // The comma passed as the last argument is part of what the chart is built with; the page
    // tests pass the same.
    const ResultsChart chart = ComparisonChart(CompareResults(results), results.size(), ',');
    const auto& series = chart.Series();
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].title, "Result 1");
    EXPECT_EQ(series[2].title, "Result 3");
    // Only neighbouring series are checked for distinct colours.
    EXPECT_NE(series[0].colour, series[1].colour);
    EXPECT_NE(series[1].colour, series[2].colour);
    // Each point is that result's mean over its counted runs, rounded to one decimal: {40, 41}
    // gives 40.5, 44.44 gives 44.4 and 33.36 gives 33.4.
    const double expected[3][2] = {{40.5, 30}, {44.4, 33.4}, {50, 35}};
    for (std::size_t s = 0; s < 3; ++s) {
        ASSERT_EQ(series[s].points.size(), 2u);
        EXPECT_EQ(series[s].points[0].label,
                  "1024\xD7"
                  "768");
        EXPECT_EQ(series[s].points[1].label,
                  "1366\xD7"
                  "768");
        for (std::size_t p = 0; p < 2; ++p) {
            EXPECT_DOUBLE_EQ(series[s].points[p].value, expected[s][p]) << s << "/" << p;
        }
    }
    // Three results over two sizes give 681, the same width that ComparisonChartWidth(2, 2) gives
    // in the next test.
    EXPECT_EQ(chart.Width(), 681);
    EXPECT_EQ(chart.Height(), 343);
}

TEST(ComparisonChart, WidthGrowsWithBarsAndLegendAndIsBounded) {
    EXPECT_EQ(ComparisonChartWidth(2, 2), 681);
    // Written as 228 plus 26 for each of the 5 by 5 = 25 bars, which is 878.
    EXPECT_EQ(ComparisonChartWidth(5, 5), 228 + 26 * 25);
    EXPECT_EQ(ComparisonChartWidth(1, 10), 940);
    // Nine results over ten sizes make 90 bars, and the width is held at 2400.
    EXPECT_EQ(ComparisonChartWidth(9, 10), 2400);
}

TEST(ComparisonChart, TenResultsLayOutInsideThePictureAndEncode) {
    std::vector<ResultRecord> results;
    for (int i = 0; i < 10; ++i) {
        results.push_back(MakeRecord({{"800", {40.0 + i}}, {"1024", {30.0 + i}}}));
    }
    const ResultsChart chart = ComparisonChart(CompareResults(results), results.size(), ',');
    testing::BlankSurface measurer(chart.Width(), chart.Height());
    // The blank surface serves only to measure text. The legend frame must start at or after 0 and
    // end within the chart's width even with ten entries.
    const ChartPicture picture = ComposeChart(chart, chart.Width(), chart.Height(), measurer);
    EXPECT_EQ(picture.legend.size(), 10u);
    EXPECT_GE(picture.legendFrame.x, 0);
    EXPECT_LE(picture.legendFrame.Right(), chart.Width());
    // Ten results over two sizes make 20 bars.
    EXPECT_EQ(picture.bars.size(), 20u);

    testing::BlankSurfaceFactory surfaces;
    // ChartJpeg returns an optional; even with blank surfaces it must give encoded bytes beginning
    // with the two checked.
    const std::optional<std::string> jpeg = ChartJpeg(chart, surfaces);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->substr(0, 2), "\xFF\xD8");
}

}  // namespace
}  // namespace fw
