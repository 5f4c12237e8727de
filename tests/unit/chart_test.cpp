/*
 * Checks the results chart at four levels: the model holding three score series, the pure layout
 * helpers (axis scale, value text, bar spans, mark boxes), the picture that ComposeChart lays out
 * in pixels, and the draw calls Render makes on a recording canvas. ChartWith builds a chart from
 * rows of scores, and Compose lays it out with a recording canvas of the given width and a fixed
 * height of 343 used only for measuring. The composed-chart tests check the picture against the
 * same helpers it is built from, such as ValueToY and FormatMarkValue. A shared table of layout
 * cases drives three of those tests, each traced by the case's name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fakes/recording_canvas.h"
#include "results/chart.h"
#include "results/chart_layout.h"
#include "results/chart_picture.h"

namespace fw {
namespace {

using testing::DrawCall;
using testing::RecordingCanvas;

// One resolution's row: its label and the three scores that go to the Min, Average and Max series,
// in that order.
struct Scores {
    std::string label;
    int minimum, average, maximum;
};

// Always sets a demo, so charts built here have a subtitle; the thousands mark is passed to the
// chart's constructor and used when values are grouped.
ResultsChart ChartWith(const std::vector<Scores>& rows, char thousandsMark = ',') {
    ResultsChart chart(thousandsMark);
    chart.SetChartDemo("Benchmark GPU");
    for (const Scores& row : rows) {
        chart.AddChartPoints(row.label, row.minimum, row.average, row.maximum);
    }
    return chart;
}

// The measuring canvas has the same size the chart would be drawn at, so text widths and the
// layout match what Render would produce for that width.
ChartPicture Compose(const ResultsChart& chart, int width) {
    RecordingCanvas measurer(width, 343);
    return ComposeChart(chart, width, 343, measurer);
}

// Edges are inclusive: a box that touches the outer box's sides, or shares them, still counts as
// inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// ---------------------------------------------------------------- the model

TEST(ResultsChartModel, HasThreeSeriesInOrderWithTheirColours) {
    // A default-built chart has no rows and no demo, so this checks only fixed settings: the
    // series order and colours, the title and the default size of 681 by 343.
    const ResultsChart chart;
    const auto& series = chart.Series();
    EXPECT_EQ(series[0].title, "Min");
    EXPECT_EQ(series[1].title, "Average");
    EXPECT_EQ(series[2].title, "Max");
    EXPECT_EQ(series[0].colour, (Rgb{255, 106, 106}));
    EXPECT_EQ(series[1].colour, (Rgb{252, 185, 124}));
    EXPECT_EQ(series[2].colour, (Rgb{103, 165, 1}));
    EXPECT_EQ(chart.Title(), "Brimvale Framewright");
    EXPECT_EQ(chart.Width(), 681);
    EXPECT_EQ(chart.Height(), 343);
}

TEST(ResultsChartModel, AddsEachScoreToItsSeriesInTheOrderPlayed) {
    // Each call adds one point to each series, so two calls give every series two points in call
    // order.
    ResultsChart chart;
    chart.AddChartPoints(
        "800\xD7"
        "600",
        21, 33, 40);
    chart.AddChartPoints(
        "1366\xD7"
        "768",
        18, 27, 35);
    const auto& series = chart.Series();
    // Rows are series, columns are calls: Min gets 21 then 18, Average 33 then 27, Max 40 then 35.
    const int expected[3][2] = {{21, 18}, {33, 27}, {40, 35}};
    for (int s = 0; s < 3; ++s) {
        ASSERT_EQ(series[s].points.size(), 2u) << s;
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(series[s].points[p].value, expected[s][p]) << s << "/" << p;
            // Each point carries its series colour, so a later colour lookup needs only the point.
            EXPECT_EQ(series[s].points[p].colour, series[s].colour);
        }
        EXPECT_EQ(series[s].points[0].label,
                  "800\xD7"
                  "600");
        EXPECT_EQ(series[s].points[1].label,
                  "1366\xD7"
                  "768");
    }
}

TEST(ResultsChartModel, ClearEmptiesEverySeriesAndTheDemoReplacesTheSubtitle) {
    ResultsChart chart;
    chart.SetChartDemo("Benchmark GPU");
    chart.AddChartPoints("a", 1, 2, 3);
    // ClearChart empties the points but keeps the series themselves, so their titles can still be
    // listed afterwards.
    chart.ClearChart();
    for (const ChartSeries& series : chart.Series()) {
        EXPECT_TRUE(series.points.empty()) << series.title;
    }
    // The subtitle is the demo name after a fixed prefix; a later SetChartDemo replaces it rather
    // than adding to it.
    chart.SetChartDemo("Core");
    EXPECT_EQ(chart.Subtitle(), "Demo: Core");
}

TEST(ResultsChartModel, WidthFollowsTheResolutionCountAndStaysForLaterRuns) {
    struct Case {
        int count;
        int width;
    };
    // From 2 to 5 resolutions the width grows by 76 per resolution (380, 456, 532, 608); 6 or more
    // give 681, which is less than the 684 the step would reach, and fewer than 2 fall back to 681
    // as well.
    const Case cases[] = {{2, 380}, {3, 456}, {4, 532}, {5, 608},
                          {6, 681}, {9, 681}, {1, 681}, {0, 681}};
    for (const Case& c : cases) {
        ResultsChart chart;
        chart.SetWidthForResolutions(c.count);
        EXPECT_EQ(chart.Width(), c.width) << c.count;
        EXPECT_EQ(chart.Height(), 343) << c.count;
    }
    // A second call does not move the width once it is set: 4 gives 532, and a later 7, which
    // alone would give 681, leaves it at 532.
    ResultsChart chart;
    chart.SetWidthForResolutions(4);
    chart.SetWidthForResolutions(7);
    EXPECT_EQ(chart.Width(), 532);
}

// ---------------------------------------------------------------- pure layout pieces

TEST(ChartLayout, NiceScaleHoldsTheValuesWithRoundSteps) {
    struct Case {
        double low, high;
        int maxTicks;
        double minimum, maximum, step;
    };
    // The scale widens to round steps around the data: 0..44 with at most 6 ticks becomes 0..50 in
    // steps of 10, an empty range 0..0 becomes 0..10 in steps of 2, a negative low is rounded down
    // (-5 to -10), and a range that starts above zero, like 12..13, is still drawn from 0.
    const Case cases[] = {
        {0, 44, 6, 0, 50, 10}, {0, 40, 6, 0, 40, 10},      {0, 3, 6, 0, 3, 1},
        {0, 0, 6, 0, 10, 2},   {0, 1234, 7, 0, 1400, 200}, {-5, 30, 6, -10, 30, 10},
        {12, 13, 6, 0, 15, 5},
    };
    for (const Case& c : cases) {
        const AxisScale scale = NiceAxisScale(c.low, c.high, c.maxTicks);
        EXPECT_EQ(scale.minimum, c.minimum) << c.low << ".." << c.high;
        EXPECT_EQ(scale.maximum, c.maximum) << c.low << ".." << c.high;
        EXPECT_EQ(scale.step, c.step) << c.low << ".." << c.high;
    }
}

TEST(ChartLayout, MarkValuesAreWholeNumbersGroupedOnlyWhereAsked) {
    struct Case {
        double value;
        MarkFormat format;
        char mark;
        const char* text;
    };
    // WholeNumber never groups; Grouped puts the given mark every three digits from the right,
    // keeps the minus sign in front, and with a zero mark writes no separator at all.
    const Case cases[] = {
        {33, MarkFormat::WholeNumber, ',', "33"},
        {1234, MarkFormat::WholeNumber, ',', "1234"},
        {1234, MarkFormat::Grouped, ',', "1,234"},
        {1234567, MarkFormat::Grouped, '.', "1.234.567"},
        {999, MarkFormat::Grouped, ',', "999"},
        {0, MarkFormat::WholeNumber, ',', "0"},
        {-1500, MarkFormat::Grouped, ',', "-1,500"},
        {1234, MarkFormat::Grouped, '\0', "1234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMarkValue(c.value, c.format, c.mark), c.text) << c.value;
    }
}

TEST(ChartLayout, BarsStandSideBySideAtSeventyPercentOfTheirSlot) {
    // 300 pixels for two categories: 150 each, slots of 50, bars of 35; a
    // group of 105 leaves 22.5 pixels on each side, rounded to 23.
    const std::vector<BarSpan> spans = PlaceBars(10, 300, 2, 3, 70);
    // Two categories times three series give six spans, stored category by category with series in
    // order inside each.
    ASSERT_EQ(spans.size(), 6u);
    for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(spans[c * 3 + s].width, 35);
            // For example the third bar of the second category starts at 10 + 150 + 23 + 70 = 253.
            EXPECT_EQ(spans[c * 3 + s].x, 10 + 150 * c + 23 + 35 * s) << c << s;
        }
    }
    // With no categories no span is made, whatever the width.
    EXPECT_TRUE(PlaceBars(0, 300, 0, 3, 70).empty());
}

TEST(ChartLayout, MarksThatWouldMeetAreLiftedAboveEachOther) {
    // Two neighbouring bars of the same height with marks wider than a bar.
    const std::vector<Rect> bars = {{100, 200, 20, 100}, {120, 200, 20, 100}};
    // Each request is an anchor at the bar's top centre (110 is the middle of 100..120) with the
    // size of its text box.
    const std::vector<MarkRequest> marks = {{110, 200, {30, 14}}, {130, 200, {30, 14}}};
    const std::vector<Rect> placed = PlaceMarks(marks, bars, 8, 0, 400);
    ASSERT_EQ(placed.size(), 2u);
    // The first box is centred on its anchor (110 - 15 = 95) and sits 8 pixels above the bar's
    // top: 200 - 8 - 14 = 178.
    EXPECT_EQ(placed[0], (Rect{95, 178, 30, 14}));
    EXPECT_FALSE(Overlaps(placed[0], placed[1]));
    // The second box, which would meet the first at the same height, is lifted until its bottom is
    // just above the first box.
    EXPECT_EQ(placed[1].Bottom(), placed[0].y - 1);
    // A box is kept inside the plot's sides.
    const std::vector<Rect> edge = PlaceMarks({{2, 200, {30, 14}}}, {{0, 200, 4, 100}}, 8, 0, 400);
    // Centred on 2, a 30-wide box would start at -13; it is pushed right to the plot's left side,
    // given here as 0.
    EXPECT_EQ(edge[0].x, 0);
}

// ---------------------------------------------------------------- the composed chart

struct LayoutCase {
    // Shown in the trace of each failing check.
    const char* name;
    int width;
    std::vector<Scores> rows;
};

const std::vector<LayoutCase>& LayoutCases() {
    // The cases cover the narrowest width, four-digit values where grouping makes text wider, all
    // nine resolutions at the full width (one far larger label, a zero minimum and a much higher
    // last row), and bars of zero and of equal height.
    static const std::vector<LayoutCase> cases = {
        {"two resolutions at the narrowest width",
         380,
         {{"1024\xD7"
           "768",
           38, 39, 40},
          {"1280\xD7"
           "1024",
           30, 31, 31}}},
        {"three resolutions, four-digit values",
         456,
         {{"800\xD7"
           "600",
           1098, 1234, 1250},
          {"1024\xD7"
           "768",
           999, 1001, 1002},
          {"1920\xD7"
           "1200",
           5, 6, 7}}},
        {"every resolution at the design width",
         681,
         {{"800\xD7"
           "600",
           60, 61, 62},
          {"1024\xD7"
           "768",
           55, 57, 58},
          {"1280\xD7"
           "1024",
           40, 44, 48},
          {"1600\xD7"
           "1200",
           30, 30, 30},
          {"2048\xD7"
           "1536",
           20, 25, 27},
          {"1280\xD7"
           "768",
           51, 52, 53},
          {"1920\xD7"
           "1080",
           28, 29, 33},
          {"1920\xD7"
           "1200",
           0, 26, 31},
          {"12800\xD7"
           "10240",
           100, 110, 120}}},
        {"zero and equal values",
         380,
         {{"800\xD7"
           "600",
           0, 0, 0},
          {"1024\xD7"
           "768",
           77, 77, 77}}},
    };
    return cases;
}

TEST(ComposedChart, EveryBarHasItsValueMarkAndNoTwoMarksMeet) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        const ResultsChart chart = ChartWith(c.rows);
        const ChartPicture picture = Compose(chart, c.width);
        // Every row gives one bar per series, so the bar count is three times the rows even when a
        // value is zero.
        ASSERT_EQ(picture.bars.size(), c.rows.size() * 3);
        // Marks are listed in the same order as bars, so index i pairs a mark with its bar.
        ASSERT_EQ(picture.marks.size(), picture.bars.size());
        for (std::size_t i = 0; i < picture.marks.size(); ++i) {
            const PlacedMark& mark = picture.marks[i];
            const PlacedBar& bar = picture.bars[i];
            EXPECT_EQ(mark.series, bar.series);
            EXPECT_EQ(mark.point, bar.point);
            const Scores& row = c.rows[bar.point];
            const int value = bar.series == 0   ? row.minimum
                              : bar.series == 1 ? row.average
                                                : row.maximum;
            // Min values are written as whole numbers and the other two series grouped with the
            // chart's mark, here the default comma.
            EXPECT_EQ(
                mark.label.text,
                FormatMarkValue(
                    value, bar.series == 0 ? MarkFormat::WholeNumber : MarkFormat::Grouped, ','));
            EXPECT_TRUE(Inside(mark.box, picture.plot)) << mark.label.text;
            EXPECT_TRUE(Inside(mark.label.box, mark.box)) << mark.label.text;
            // The arrow leaves the bar's top and ends at the box.
            EXPECT_EQ(mark.arrowFromY, bar.box.y - 1);
            EXPECT_EQ(mark.arrowToY, mark.box.Bottom());
            EXPECT_GE(mark.arrowX, mark.box.x);
            EXPECT_LT(mark.arrowX, mark.box.Right());
            EXPECT_EQ(mark.arrowX, bar.box.x + bar.box.width / 2);
            for (std::size_t j = 0; j < picture.marks.size(); ++j) {
                if (j != i) {
                    // Each mark is checked against every other mark and against every bar except
                    // its own, so a lifted mark may not fall onto a neighbour's bar.
                    EXPECT_FALSE(Overlaps(mark.box, picture.marks[j].box))
                        << mark.label.text << " meets " << picture.marks[j].label.text;
                    EXPECT_FALSE(Overlaps(mark.box, picture.bars[j].box))
                        << mark.label.text << " covers a bar";
                }
            }
        }
    }
}

TEST(ComposedChart, GroupsOfThreeBarsStandInTheirCategoriesInTheOrderAdded) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        const ChartPicture picture = Compose(ChartWith(c.rows), c.width);
        const int n = static_cast<int>(c.rows.size());
        // Each category gets an equal share of the plot's width; the bar width is 70 percent of a
        // third of it, rounded, as PlaceBars does: a 300-wide plot with 2 rows gives 150 per
        // category and bars of 35.
        const double category = double(picture.plot.width) / n;
        const int barWidth = static_cast<int>(std::lround(category / 3 * 0.7));
        ASSERT_EQ(picture.categoryLabels.size(), c.rows.size());
        for (int p = 0; p < n; ++p) {
            const PlacedBar* group = &picture.bars[p * 3];
            for (int s = 0; s < 3; ++s) {
                EXPECT_EQ(group[s].series, s);
                EXPECT_EQ(group[s].point, p);
                EXPECT_EQ(group[s].box.width, barWidth);
                // A default chart supplies the expected series colours, so the test does not
                // repeat the colour values.
                EXPECT_EQ(group[s].colour, ResultsChart().Series()[s].colour);
                if (s > 0) {
                    // Neighbouring bars touch: each starts where the one before it ends, with no
                    // gap between series.
                    EXPECT_EQ(group[s].box.x, group[s - 1].box.Right()) << "side by side";
                }
                // Bars stand on the zero line and are as high as their value says.
                const int value = s == 0   ? c.rows[p].minimum
                                  : s == 1 ? c.rows[p].average
                                           : c.rows[p].maximum;
                EXPECT_EQ(group[s].box.Bottom(), picture.zeroY);
                // The bar's top comes from the same value-to-pixel mapping the chart uses, with
                // the plot's last row of pixels standing for the scale's minimum.
                EXPECT_EQ(group[s].box.y, ValueToY(value, picture.scale, picture.plot.y,
                                                   picture.plot.Bottom() - 1));
            }
            const double centre = picture.plot.x + category * (p + 0.5);
            // The group's middle, and below it the label's middle, may be off the category's
            // centre by at most one pixel, to allow for rounding.
            EXPECT_NEAR((group[0].box.x + group[2].box.Right()) / 2.0, centre, 1.0);

            const PlacedText& label = picture.categoryLabels[p];
            EXPECT_EQ(label.text, c.rows[p].label);
            EXPECT_NEAR(label.box.x + label.box.width / 2.0, centre, 1.0);
            EXPECT_GE(label.box.y, picture.plot.Bottom());
            // Category labels sit between the plot's bottom and the bottom axis title.
            EXPECT_LE(label.box.Bottom(), picture.bottomTitle.box.y);
            if (p > 0) {
                EXPECT_FALSE(Overlaps(label.box, picture.categoryLabels[p - 1].box));
            }
        }
        EXPECT_GE(picture.scale.maximum, 0);
        for (const PlacedBar& bar : picture.bars) {
            EXPECT_TRUE(Inside(bar.box, picture.plot));
        }
    }
}

TEST(ComposedChart, HeadingLegendAndAxesKeepClearOfEachOther) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        const ChartPicture picture = Compose(ChartWith(c.rows), c.width);
        // Everything must fit in the chart's own area, the given width by the fixed height of 343.
        const Rect chartArea{0, 0, c.width, 343};
        // Every pair of these boxes is checked, so the title, subtitle lines, legend, plot, axis
        // titles, category labels and tick labels must all be apart.
        std::vector<Rect> fixed = {picture.title.box, picture.legendFrame, picture.plot,
                                   picture.leftTitle.box, picture.bottomTitle.box};
        for (const PlacedText& line : picture.subtitle) {
            fixed.push_back(line.box);
        }
        for (const PlacedText& label : picture.categoryLabels) {
            fixed.push_back(label.box);
        }
        for (const AxisTick& tick : picture.ticks) {
            fixed.push_back(tick.label.box);
        }
        for (std::size_t i = 0; i < fixed.size(); ++i) {
            EXPECT_TRUE(Inside(fixed[i], chartArea)) << i;
            for (std::size_t j = i + 1; j < fixed.size(); ++j) {
                EXPECT_FALSE(Overlaps(fixed[i], fixed[j])) << i << " and " << j;
            }
        }
        // The value axis reaches past the largest value.
        for (const Scores& row : c.rows) {
            EXPECT_GE(picture.scale.maximum, row.maximum);
        }
        ASSERT_FALSE(picture.ticks.empty());
        // The first tick is at zero because every case has values of zero or more, and the scale
        // starts at 0 for such data.
        EXPECT_EQ(picture.ticks.front().label.text, "0");
    }
}

// ---------------------------------------------------------------- what is drawn

TEST(RenderedChart, DrawsTitlesLegendAndAxisTitlesWithTheirFonts) {
    // Two rows with no grouping needed, drawn at the two-resolution width of 380.
    ResultsChart chart = ChartWith({{"800\xD7"
                                     "600",
                                     20, 30, 40},
                                    {"1024\xD7"
                                     "768",
                                     15, 25, 35}});
    RecordingCanvas canvas(380, 343);
    chart.Render(canvas);

    ASSERT_FALSE(canvas.calls.empty());
    // The first draw call fills the whole chart white, so everything after it is drawn on a clean
    // background.
    const DrawCall& background = canvas.calls.front();
    EXPECT_EQ(background.kind, DrawCall::Kind::FillRect);
    EXPECT_EQ((Rect{background.x, background.y, background.width, background.height}),
              (Rect{0, 0, 380, 343}));
    EXPECT_EQ(background.colour, (Rgb{255, 255, 255}));

    struct Expected {
        const char* text;
        int pixelHeight;
        bool bold;
        Rgb colour;
    };
    // The title is drawn bold at 13 pixels and the subtitle plain at 12, each in its own shade of
    // blue.
    const Expected heading[] = {{"Brimvale Framewright", 13, true, {0, 111, 164}},
                                {"Demo: Benchmark GPU", 12, false, {0, 128, 192}}};
    for (const Expected& e : heading) {
        const DrawCall* call = canvas.FindText(e.text);
        ASSERT_NE(call, nullptr) << e.text;
        EXPECT_EQ(call->font.face, "Tahoma");
        EXPECT_EQ(call->font.pixelHeight, e.pixelHeight) << e.text;
        EXPECT_EQ(call->font.bold, e.bold) << e.text;
        EXPECT_EQ(call->colour, e.colour) << e.text;
    }
    // The title is drawn above the subtitle.
    EXPECT_LT(canvas.FindText("Brimvale Framewright")->y,
              canvas.FindText("Demo: Benchmark GPU")->y);

    const DrawCall* fps = canvas.FindText("FPS");
    ASSERT_NE(fps, nullptr);
    // The value axis title is drawn rotated, the resolution axis title as plain text; both are
    // bold.
    EXPECT_EQ(fps->kind, DrawCall::Kind::TextRotated);
    EXPECT_TRUE(fps->font.bold);
    const DrawCall* resolution = canvas.FindText("Resolution");
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(resolution->kind, DrawCall::Kind::Text);
    EXPECT_TRUE(resolution->font.bold);

    // Legend: one entry per series, left to right in series order, each
    // beside a swatch in its series colour.
    const char* titles[] = {"Min", "Average", "Max"};
    int previousX = -1;
    for (int s = 0; s < 3; ++s) {
        const DrawCall* entry = canvas.FindText(titles[s]);
        ASSERT_NE(entry, nullptr) << titles[s];
        // Each legend entry must start to the right of the one before, which gives the series
        // order from left to right.
        EXPECT_GT(entry->x, previousX) << titles[s];
        previousX = entry->x;
        const bool hasSwatch =
            std::any_of(canvas.calls.begin(), canvas.calls.end(), [&](const DrawCall& d) {
                // A swatch is a gradient ending in the series colour whose right edge lies at most
                // 8 pixels left of the entry's text and which overlaps the text vertically.
                return d.kind == DrawCall::Kind::Gradient &&
                       d.colour2 == chart.Series()[s].colour && d.x + d.width <= entry->x &&
                       d.x + d.width >= entry->x - 8 && d.y < entry->y + entry->height &&
                       entry->y < d.y + d.height;
            });
        EXPECT_TRUE(hasSwatch) << titles[s];
    }
}

TEST(RenderedChart, BarsAreGradientsLighterAtTheTopAndEveryValueIsWritten) {
    // The dot as thousands mark shows that grouping uses the mark given to the chart rather than a
    // fixed comma.
    ResultsChart chart = ChartWith({{"800\xD7"
                                     "600",
                                     1498, 1601, 1703},
                                    {"1024\xD7"
                                     "768",
                                     15, 25, 35}},
                                   '.');
    RecordingCanvas canvas(380, 343);
    chart.Render(canvas);
    // The picture is composed at the same width the canvas was drawn at, so its bar boxes match
    // the drawn gradients exactly.
    const ChartPicture picture = Compose(chart, 380);

    for (const PlacedBar& bar : picture.bars) {
        const auto drawn =
            std::find_if(canvas.calls.begin(), canvas.calls.end(), [&](const DrawCall& d) {
                return d.kind == DrawCall::Kind::Gradient &&
                       (Rect{d.x, d.y, d.width, d.height}) == bar.box;
            });
        ASSERT_NE(drawn, canvas.calls.end()) << bar.series << "/" << bar.point;
        EXPECT_EQ(drawn->colour2, bar.colour);
        // The gradient starts with a lighter colour, measured as a larger sum of the three
        // channels, and ends in the bar's own colour.
        EXPECT_GT(drawn->colour.r + drawn->colour.g + drawn->colour.b,
                  bar.colour.r + bar.colour.g + bar.colour.b);
    }
    // "Min" is written without grouping, the others with the system's mark.
    for (const char* text : {"1498", "1.601", "1.703", "15", "25", "35"}) {
        EXPECT_NE(canvas.FindText(text), nullptr) << text;
    }
    // These two show that the minimum is never grouped and the other series always are.
    EXPECT_EQ(canvas.FindText("1.498"), nullptr);
    EXPECT_EQ(canvas.FindText("1601"), nullptr);
}

TEST(RenderedChart, AnEmptyChartStillDrawsItsFrameWithoutBars) {
    const ResultsChart chart;
    RecordingCanvas canvas(681, 343);
    chart.Render(canvas);
    EXPECT_NE(canvas.FindText("Brimvale Framewright"), nullptr);
    // With no demo set no subtitle is drawn, not even the prefix alone.
    EXPECT_EQ(canvas.FindText("Demo: "), nullptr);
    const ChartPicture picture = Compose(chart, 681);
    EXPECT_TRUE(picture.bars.empty());
    EXPECT_TRUE(picture.subtitle.empty());
    // An empty chart still gets a value axis with at least two ticks.
    EXPECT_GE(picture.ticks.size(), 2u);
}

// A resolution whose extremes the engine did not measure keeps its group and
// label, with only the average's bar and mark.
TEST(ComposeChart, UnmeasuredExtremesHaveNoBarAndNoMark) {
    ResultsChart chart;
    chart.AddChartPoints(
        "800\xD7"
        "600",
        21, 33, 40);
    chart.AddChartPoints(
        "1024\xD7"
        "768",
        std::nullopt, 31, std::nullopt);
    chart.AddChartPoints(
        "1280\xD7"
        "1024",
        18, 27, 35);
    const ChartPicture picture = Compose(chart, 456);
    // Three series each for the first and third rows plus only the average for the second give 3 +
    // 1 + 3 = 7 bars and as many marks.
    ASSERT_EQ(picture.bars.size(), 7u);
    ASSERT_EQ(picture.marks.size(), 7u);
    for (const PlacedBar& bar : picture.bars) {
        // The second row, index 1, may only have its average bar, series 1.
        EXPECT_TRUE(bar.point != 1 || bar.series == 1) << bar.series;
    }
    for (const PlacedMark& mark : picture.marks) {
        EXPECT_EQ(mark.label.text.find("10000"), std::string::npos);
    }
    ASSERT_EQ(picture.categoryLabels.size(), 3u);
    EXPECT_EQ(picture.categoryLabels[1].text,
              "1024\xD7"
              "768");
}

}  // namespace
}  // namespace fw
