// The report page, the chart and a screenshot's note are drawn from the run's
// result record alone; a finished run's report is the one its stored record
// gives again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "fakes/run_world.h"
#include "result_record_builders.h"
#include "results/chart.h"
#include "results/record_chart.h"
#include "results/record_report.h"
#include "results/report.h"
#include "results/result_file.h"
#include "results/screenshots.h"

namespace fw::testing {
namespace {

// The number is given both as a double and as a whole number, and both are empty when whole is
// empty.
LogValue Value(const char* text, std::optional<std::int32_t> whole) {
    return LogValue{text, whole ? std::optional<double>(*whole) : std::nullopt, whole};
}

// One played run; minimum and maximum may be left empty, as for a run whose extremes were not
// measured.
PlayedRun Played(int repetition, bool skipped, std::optional<std::int32_t> minimum,
                 std::int32_t average, std::optional<std::int32_t> maximum) {
    PlayedRun run;
    run.repetition = repetition;
    run.skipped = skipped;
    run.minimum = Value("m", minimum);
    run.average = Value("a", average);
    run.maximum = Value("x", maximum);
    return run;
}

// 800 x 600 played three times (the first skipped, the last without measured
// extremes) and 1024 x 768 played once.
ResultRecord TwoResolutions() {
    // MakeRecord({}) starts with no resolutions, so the two pushed below are the record's only
    // ones.
    ResultRecord record = MakeRecord({});
    record.options.runCount = 3;
    record.resolutions.push_back(
        MakeResolutionResult("800", "", "",
                             {Played(1, true, 5, 9, 12), Played(2, false, 21, 38, 44),
                              Played(3, false, std::nullopt, 31, std::nullopt)}));
    record.resolutions.push_back(
        MakeResolutionResult("1024", "", "", {Played(1, false, 18, 30, 35)}));
    return record;
}

const ReportPageExtras kExtras{"09.12.2008 14:30:05", "result_143005__09_12_2008chart.jpg"};

// Returns the page lines after the first "<hr>", which ends the header, or nothing when the page
// has none.
std::vector<std::string> AfterHeader(const std::vector<std::string>& page) {
    const auto rule = std::find(page.begin(), page.end(), "<hr>");
    return rule == page.end() ? std::vector<std::string>()
                              : std::vector<std::string>(rule + 1, page.end());
}

// The skipped first run of 800 x 600 gets no line and counted runs are numbered from 1, so runs 2
// and 3 appear as Result(1) and Result(2); a run without measured extremes still gets its line.
TEST(RecordReport, ResolutionsCountedRunsChartAndFooterFollowTheHeader) {
    const std::vector<std::string> body = AfterHeader(ReportPageLines(TwoResolutions(), kExtras));
    std::vector<std::string> expected = {
        ResolutionHeading("800", "", ""),
        ResultLine(1, RunScores{21, 38, 44}),
        ResultLine(2, RunScores{std::nullopt, 31, std::nullopt}),
        ResolutionHeading("1024", "", ""),
        ResultLine(1, RunScores{18, 30, 35}),
        ChartImageLine("result_143005__09_12_2008chart.jpg"),
    };
    for (const std::string& line : ReportFooterLines()) {
        expected.push_back(line);
    }
    EXPECT_EQ(body, expected);

    // Without a saved chart image the page names none.
    ReportPageExtras noChart = kExtras;
    // An empty image name drops only the chart line, which is expected[5].
    noChart.chartImageName.clear();
    const std::vector<std::string> plain = AfterHeader(ReportPageLines(TwoResolutions(), noChart));
    EXPECT_EQ(plain.size(), expected.size() - 1);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), expected[5]), 0);
}

// Each case changes one field and expects its header line to be absent from the unchanged page and
// present exactly once after the change.
TEST(RecordReport, TheHeaderSaysWhatTheRecordHolds) {
    struct Case {
        const char* name;
        std::function<void(ResultRecord&)> change;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"program version", [](ResultRecord& r) { r.programVersion = "2.5.0.1"; },
         "   <FONT size=2>v2.5.0.1</FONT></p><br>"},
        {"the machine's processor", [](ResultRecord& r) { r.system.CpuName = "Phenom X4"; },
         "   <FONT size=2><b>CPU:</b> Phenom X4</FONT><br>"},
        {"note", [](ResultRecord& r) { r.options.note = "stock & cool"; },
         "<FONT size=2><span class=\"style6\">Comment:</span> stock &amp; cool</FONT><br>"},
        {"demo", [](ResultRecord& r) { r.options.demoTitle = "Crytek Core"; },
         "<FONT size=2><b>Demo:</b> Crytek Core<br>"},
        {"renderer the run decided on",
         [](ResultRecord& r) { r.options.rendererTitle = "DirectX 10"; },
         "<b>Renderer mode:</b> DirectX 10<br>"},
        {"boost", [](ResultRecord& r) { r.options.boost = true; },
         "<b>Boost renderer:</b> Enabled<br>"},
        // The configuration that reached the game, not the ticked box.
        {"custom configuration used", [](ResultRecord& r) { r.options.customConfigUsed = true; },
         "<b>Use Custom Config File:</b> Yes<br>"},
        {"random name", [](ResultRecord& r) { r.options.randomExe = true; },
         "<b>Random .exe:</b> Enabled</FONT><br>"},
    };
    // The custom-config box is ticked in every case's base record, yet the Yes line appears only
    // once customConfigUsed is set.
    ResultRecord ticked = TwoResolutions();
    ticked.options.useCustomConfig = true;
    const std::vector<std::string> before = ReportPageLines(ticked, kExtras);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultRecord record = ticked;
        c.change(record);
        const std::vector<std::string> page = ReportPageLines(record, kExtras);
        EXPECT_EQ(std::count(before.begin(), before.end(), c.line), 0);
        EXPECT_EQ(std::count(page.begin(), page.end(), c.line), 1);
        // Nothing but the record decides the bytes.
        EXPECT_EQ(JoinCrLf(ReportPageLines(record, kExtras)), JoinCrLf(page));
    }
}

TEST(RecordChart, OnePointPerResolutionFromItsFirstCountedRun) {
    ResultsChart chart(',');
    // This point is left over from an earlier fill; its absence afterwards shows that FillChart
    // replaces what the chart held rather than adding to it.
    chart.AddChartPoints("a point of an earlier run", 1, 2, 3);
    const int width = chart.Width();
    // The subtitle comes from the record's demo title, and the width stays as it was before
    // filling.
    FillChart(chart, TwoResolutions());
    EXPECT_EQ(chart.Subtitle(), "Demo: Crytek Built-in");
    EXPECT_EQ(chart.Width(), width);
    // The series hold minimum, average and maximum. For 800 x 600 the first counted run is run 2,
    // because run 1 was skipped, giving 21, 38 and 44; 1024 x 768 gives 18, 30 and 35.
    const std::vector<std::vector<double>> expected = {{21, 18}, {38, 30}, {44, 35}};
    ASSERT_EQ(chart.Series().size(), 3u);
    // Each label is the width, a separator byte and the height, and it is the same in every
    // series.
    const std::vector<std::string> labels = {
        "800\xD7"
        "600",
        "1024\xD7"
        "768"};
    for (std::size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(chart.Series()[s].title);
        std::vector<double> values;
        std::vector<std::string> pointLabels;
        for (const ChartPoint& point : chart.Series()[s].points) {
            values.push_back(point.value);
            pointLabels.push_back(point.label);
        }
        EXPECT_EQ(values, expected[s]);
        EXPECT_EQ(pointLabels, labels);
    }

    // A single resolution gets no chart points.
    ResultRecord one = TwoResolutions();
    // The chart filled above is reused, so this also shows that filling it from a single
    // resolution clears the earlier points.
    one.resolutions.pop_back();
    FillChart(chart, one);
    for (const ChartSeries& series : chart.Series()) {
        EXPECT_TRUE(series.points.empty()) << series.title;
    }
}

TEST(RecordScreenshotNote, OptionsFromTheRecordFrameAndNoteFromTheMoment) {
    ResultRecord record = TwoResolutions();
    record.options.useCustomConfig = true;
    record.options.boost = true;
    record.options.note = "the note at the click";
    // The record supplies the option fields and the moment supplies size, frame, demo name and
    // note, so the moment's note replaces the record's.
    const DescriptionValues v =
        DescriptionOf(record.options, ScreenshotMoment{"800\xD7"
                                                       "600",
                                                       "1,500", "benchmark_gpu", "a later note"});
    EXPECT_EQ(v.sizeText,
              "800\xD7"
              "600");
    EXPECT_EQ(v.frameText, "1,500");
    EXPECT_EQ(v.demoName, "benchmark_gpu");
    EXPECT_EQ(v.note, "a later note");
    // TwoResolutions does not set these, so they come from MakeRecord's defaults: renderer, mode,
    // quality level 3 and no antialiasing.
    EXPECT_EQ(v.rendererTitle, "DirectX 9");
    EXPECT_EQ(v.mode, BenchMode::Vga);
    EXPECT_EQ(v.qualityLevel, 3);
    EXPECT_EQ(v.aaText, "No AA");
    EXPECT_TRUE(v.boost);
    EXPECT_FALSE(v.multiGpu);
    // The ticked box alone never says the configuration was used.
    EXPECT_FALSE(v.customConfig);
}

// A finished run's report page is the one its stored record gives again.
TEST(RecordReportOfARun, TheSavedReportIsTheStoredRecordsPage) {
    // RunWorld drives the program against its fake files and clock: the run below is clicked, the
    // game ends twice, and the saved page and record are then read back.
    RunWorld world;
    world.StartProgram();
    RunRequest request = world.Request();
    request.rows[6] = true;
    request.runsVga = 3;
    request.boost = true;
    request.note = "quiet room";
    world.Click(request);
    world.GameEnds(GameOutcome::Plays);
    world.GameEnds(GameOutcome::Plays);
    const std::string stem = request.resultsFolder + "result_143005__09_12_2008";
    const auto page = world.fake.files.ReadFile(stem + ".htm");
    const auto json = world.fake.files.ReadFile(stem + ".json");
    ASSERT_TRUE(page && json);
    const ResultReadResult read = ReadResultJson(*json, "result_143005__09_12_2008.json");
    ASSERT_TRUE(read.record) << read.error;
    // The start text is rebuilt from the stored started value by the fake clock's formatter, so
    // every part of the expected page comes from the stored record.
    const ReportPageExtras extras{world.fake.clock.DateTimeText(read.record->started),
                                  "result_143005__09_12_2008chart.jpg"};
    EXPECT_EQ(*page, JoinCrLf(ReportPageLines(*read.record, extras)));
}

}  // namespace
}  // namespace fw::testing
