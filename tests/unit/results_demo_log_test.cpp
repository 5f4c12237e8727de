/*
 * Unit tests for the parser that turns a game's timedemo log into report lines, chart scores and a
 * trace, and for its smaller helpers. The helpers build logs in the shape the game writes: a
 * separator row, a start row, five lines per repetition, an end row and a closing separator.
 * ParseDemoResults takes that text (or nullopt for no file), the number of runs asked for and the
 * system's decimal mark. It returns a status, the played runs and the chart scores, and writes
 * every step into a TraceLog. The table test checks status, report lines and chart together, while
 * the later tests pin the trace and each helper's rules on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/trace_log.h"
#include "results/demo_log.h"
#include "results/demo_log_blocks.h"
#include "results/record_report.h"
#include "results/result_record.h"

namespace fw {
namespace {

// The largest and smallest std::int32_t, used where ConvertScore's results must sit exactly on the
// range ends.
constexpr std::int32_t kInt32Max = 2147483647;
// Written as -2147483647 - 1 because 2147483648 is not an int literal, so a plain unary minus
// would apply to a wider type.
constexpr std::int32_t kInt32Min = -2147483647 - 1;

// One repetition's five lines as the game writes them, with its value texts.
struct Block {
    // Each value is kept as text, so a test can put a non-number, an empty string or a comma
    // decimal where the engine writes its figure.
    std::string average;
    std::string minimum;
    std::string maximum;
};

// The engine numbers repetitions from 0 in the head line. Only the average, minimum and maximum
// change between blocks; the play time, frames and triangle lines stay fixed. For example,
// BlockLines(1, kFast) starts with "!TimeDemo Run 1 Finished." and puts 38.18 after "Average FPS:
// ".
std::vector<std::string> BlockLines(int number, const Block& b) {
    return {
        "!TimeDemo Run " + std::to_string(number) + " Finished.",
        "    Play Time: 61.29s, Average FPS: " + b.average,
        "    Min FPS: " + b.minimum + " at frame 1955, Max FPS: " + b.maximum + " at frame 78",
        "    Average Tri/Sec: -13398170, Tri/Frame: -410563",
        "    Recorded/Played Tris ratio: -2.23",
    };
}

// A whole playback: two head rows, five lines per block and two closing rows, so n blocks give 5n
// + 4 lines; three blocks give 19.
std::vector<std::string> LogLines(const std::vector<Block>& blocks) {
    std::vector<std::string> lines = {
        "==============================================================",
        "TimeDemo Play Started , (Total Frames: 2000, Recorded Time: 111.86s)",
    };
    // Counts from 0, so the blocks' heads read Run 0, Run 1 and so on, as the engine writes them.
    int number = 0;
    for (const Block& b : blocks) {
        for (std::string& line : BlockLines(number++, b)) {
            lines.push_back(std::move(line));
        }
    }
    // The end row states how many blocks were written, not how many runs the test asks the parser
    // for.
    lines.push_back("TimeDemo Play Ended, (" + std::to_string(blocks.size()) + " Runs Performed)");
    lines.push_back("==============================================================");
    return lines;
}

// Every line, the last one included, gets its terminator, so a joined log always ends with
// lineEnd; CRLF is the default.
std::string Join(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + lineEnd;
    }
    return text;
}

// The whole playback as one text; the LF and CR cases pass their own terminator to check each
// line-end style.
std::string LogText(const std::vector<Block>& blocks, const std::string& lineEnd = "\r\n") {
    return Join(LogLines(blocks), lineEnd);
}

// The log without its last `n` lines, as a game stopped early leaves it.
std::string Truncated(const std::vector<Block>& blocks, std::size_t n) {
    // n must not exceed the line count. With n = 1 only the closing separator is lost; with n = 2
    // the end row goes too. With n = 7 on two blocks, the second block's five lines go as well.
    std::vector<std::string> lines = LogLines(blocks);
    // Shrinking from the end keeps every earlier block whole, so only the line count and the later
    // blocks change.
    lines.resize(lines.size() - n);
    return Join(lines);
}

// What the engine's profiler writes into the log while it is on.
const std::string kPeak = "    -Peak at Frame 117, 61.00ms : Renderer (count: 1)";
// The second profiler line goes in front of each block head, so a block's own five lines are never
// split by it at that point.
const std::string kPeak2 = "    -Peak at Frame 1203, 12.50ms : Physics (count: 3)";

// The log with profiler lines where the engine writes them: after the
// playback's start, inside every block (after its average) and between blocks.
std::vector<std::string> WithProfilerLines(const std::vector<std::string>& lines) {
    // A new list is built so the input lines stay untouched; each block gains two lines and the
    // start row one.
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // rfind with position 0 only matches at the very start, so this is a starts-with test for
        // the block head.
        if (line.rfind("!TimeDemo Run ", 0) == 0) {
            out.push_back(kPeak2);
        }
        out.push_back(line);
        // The line that holds the average gets a profiler line right after it. The block's minimum
        // and maximum line then follows two lines after the average instead of one.
        if (line.find("Average FPS:") != std::string::npos ||
            line.rfind("TimeDemo Play Started", 0) == 0) {
            out.push_back(kPeak);
        }
    }
    return out;
}

// Used as the first block in most cases. With more than one run it is the block the parser drops,
// so its values show up only in single-run results.
const Block kSlow{"32.63", "20.91", "40.19"};
// Rounds to 38, 21 and 44, the figures of most multi-run results.
const Block kFast{"38.18", "20.91", "44.06"};
// 41.50 is a tie that goes to the even 42, while 52.51 rounds up to 53.
const Block kThird{"41.50", "25.49", "52.51"};
const Block kFourth{"40.2", "30.7", "50.9"};
// Its maximum has no decimal part, so a whole-number text must be accepted.
const Block kFifth{"39.99", "29.01", "61"};
// Exactly kFast's minimum and maximum line as BlockLines builds it, so a test can find and erase
// that line in a built log.
const std::string kFastExtremes = "    Min FPS: 20.91 at frame 1955, Max FPS: 44.06 at frame 78";
// A demo too short for the engine to measure keeps its start values.
const Block kUnmeasured{"31.40", "10000.00", "-10000.00"};

// The literal is split after the escape so the digits "600" are not read as part of the hex escape
// sequence.
const std::string kHeading800 =
    "<BR><B><FONT size=5>Resolution: 800\xD7"
    "600</FONT></B><BR>";

// The expected HTML report line for counted run i, which the report numbers from 1. The minimum,
// average and maximum texts are the whole numbers the report shows, each followed by " FPS".
std::string Result(int i, const char* mn, const char* av, const char* mx) {
    return std::string("<span class=\"style5\"><b>Result(") + std::to_string(i) +
           "):</b>&nbsp;&nbsp;&nbsp;Minimum= " + mn +
           " FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Average= " + av +
           " FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Max= " + mx + " FPS</b></span><br>";
}

// The report form when a run's extremes are not usable: only the average is shown in FPS, and both
// extremes read "not measured".
std::string ResultUnmeasured(int i, const char* av) {
    return std::string("<span class=\"style5\"><b>Result(") + std::to_string(i) +
           "):</b>&nbsp;&nbsp;&nbsp;Minimum= not measured&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Average= " +
           av + " FPS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Max= not measured</b></span><br>";
}

// The report's lines for a parsed log: drawn from the played runs the parser
// gave, as the run's record holds them; none for a log that is not usable.
std::vector<std::string> ReportLinesOf(const char* tag, const CollectOutput& out) {
    // Incomplete and malformed logs give no report lines, which is why those cases expect an empty
    // list.
    if (out.status != CollectStatus::Complete) {
        return {};
    }
    // The width and height are fixed at 1366 and 768, so the tag alone decides the heading. The
    // "custom" case shows those two numbers, while "800" and "hdtv2" show their own resolutions.
    return ResolutionReportLines(MakeResolutionResult(tag, "1366", "768", out.playedRuns), "1366",
                                 "768");
}

// One table row. log is nullopt when there is no file, runs is how many runs were asked for, and
// decimalMark is the system's mark. tag picks the report heading. chart is nullopt where the
// parser must give no chart scores.
struct ParseCase {
    const char* name;
    std::optional<std::string> log;
    int runs;
    char decimalMark;
    const char* tag;
    CollectStatus status;
    std::vector<std::string> reportLines;
    std::optional<RunScores> chart;
};

// With one run, the only block is counted. With more runs the first block is dropped and each
// remaining block gives one report line, numbered from 1. The chart always comes from the first
// counted block. Three blocks, for example, give Result(1) from kFast (20.91→21, 38.18→38,
// 44.06→44) and Result(2) from kThird (25.49→25, 41.50→42, 52.51→53).
std::vector<ParseCase> ParseCases() {
    // The truncation rows bracket the needed length: a log of 5·runs + 3 lines is still complete,
    // one of 5·runs + 2 is not. Either decimal mark is read on either system. Halves go to even,
    // so the tie row gives min 23.5→24, average 22.5→22, max 24.50→24. When several playbacks are
    // joined, only the last one counts: in that row the result is kFifth's 29.01→29, 39.99→40, 61.
    return {
        {"one run counts its only block",
         LogText({kSlow}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "33", "40")},
         RunScores{21, 33, 40}},
        {"two runs drop the first block",
         LogText({kSlow, kFast}),
         2,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44")},
         RunScores{21, 38, 44}},
        {"three runs give two lines, chart from block 2",
         LogText({kSlow, kFast, kThird}),
         3,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44"), Result(2, "25", "42", "53")},
         RunScores{21, 38, 44}},
        {"five runs give four lines",
         LogText({kSlow, kFast, kThird, kFourth, kFifth}),
         5,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44"), Result(2, "25", "42", "53"),
          Result(3, "31", "40", "51"), Result(4, "29", "40", "61")},
         RunScores{21, 38, 44}},
        {"missing log", std::nullopt, 1, '.', "800", CollectStatus::Incomplete, {}, std::nullopt},
        {"empty log", std::string(), 1, '.', "800", CollectStatus::Incomplete, {}, std::nullopt},
        {"5 x runs + 2 lines is short (runs 1)",
         Truncated({kSlow}, 2),
         1,
         '.',
         "800",
         CollectStatus::Incomplete,
         {},
         std::nullopt},
        {"5 x runs + 2 lines is short (runs 3)",
         Truncated({kSlow, kFast, kThird}, 2),
         3,
         '.',
         "800",
         CollectStatus::Incomplete,
         {},
         std::nullopt},
        {"a log of fewer runs than asked for",
         LogText({kSlow}),
         2,
         '.',
         "800",
         CollectStatus::Incomplete,
         {},
         std::nullopt},
        // Only the closing row is missing: every block holds its values.
        {"5 x runs + 3 lines without the closing row (runs 1)",
         Truncated({kSlow}, 1),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "33", "40")},
         RunScores{21, 33, 40}},
        {"5 x runs + 3 lines without the closing row (runs 3)",
         Truncated({kSlow, kFast, kThird}, 1),
         3,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44"), Result(2, "25", "42", "53")},
         RunScores{21, 38, 44}},
        {"one extra line at the end is ignored",
         LogText({kSlow, kFast}) + "Unexpected trailer\r\n",
         2,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44")},
         RunScores{21, 38, 44}},
        {"commas on a system with a decimal point",
         LogText({{"22,75", "20,49", "30,51"}}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "20", "23", "31")},
         RunScores{20, 23, 31}},
        {"points on a system with a decimal comma",
         LogText({{"22.75", "20.49", "30.51"}}),
         1,
         ',',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "20", "23", "31")},
         RunScores{20, 23, 31}},
        {"commas on a system with a decimal comma",
         LogText({{"22,75", "20,49", "30,51"}}),
         1,
         ',',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "20", "23", "31")},
         RunScores{20, 23, 31}},
        {"halves go to the even number",
         LogText({{"22.5", "23.5", "24.50"}}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "24", "22", "24")},
         RunScores{24, 22, 24}},
        {"text after the number is cut at the first space",
         LogText({{"32.63 (fast) 99", "20.91", "40.19"}}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "33", "40")},
         RunScores{21, 33, 40}},
        {"LF line ends",
         LogText({kSlow, kFast}, "\n"),
         2,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44")},
         RunScores{21, 38, 44}},
        {"CR line ends",
         LogText({kSlow, kFast}, "\r"),
         2,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44")},
         RunScores{21, 38, 44}},
        {"custom heading",
         LogText({kSlow}),
         1,
         '.',
         "custom",
         CollectStatus::Complete,
         {"<BR><B><FONT size=5>Resolution: 1366 \xD7 768 (Custom)</FONT></B><BR>",
          Result(1, "21", "33", "40")},
         RunScores{21, 33, 40}},
        {"widescreen heading",
         LogText({kSlow}),
         1,
         '.',
         "hdtv2",
         CollectStatus::Complete,
         {"<BR><B><FONT size=5>Resolution: 1920\xD7"
          "1080 (HD WideScreen)</FONT></B><BR>",
          Result(1, "21", "33", "40")},
         RunScores{21, 33, 40}},
        {"garbage value",
         LogText({kSlow, {"38.18", "20.91", "abc"}}),
         2,
         '.',
         "800",
         CollectStatus::Malformed,
         {},
         std::nullopt},
        {"a number too large for a score",
         LogText({{"1e400", "20.91", "40.19"}}),
         1,
         '.',
         "800",
         CollectStatus::Malformed,
         {},
         std::nullopt},
        {"an empty value at the end of the line",
         LogText({{"", "20.91", "40.19"}}),
         1,
         '.',
         "800",
         CollectStatus::Malformed,
         {},
         std::nullopt},
        // The first block is fine; the second one's garbage still spoils the resolution.
        {"garbage in a later counted block",
         LogText({kSlow, kFast, {"nan", "1", "2"}}),
         3,
         '.',
         "800",
         CollectStatus::Malformed,
         {},
         std::nullopt},
        {"dropped first block may hold anything",
         LogText({{"x", "y", "z"}, kFast}),
         2,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44")},
         RunScores{21, 38, 44}},
        // The shapes the engine itself writes.
        {"profiler lines between and inside the blocks",
         Join(WithProfilerLines(LogLines({kSlow, kFast, kThird}))),
         3,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44"), Result(2, "25", "42", "53")},
         RunScores{21, 38, 44}},
        {"profiler lines with LF line ends",
         Join(WithProfilerLines(LogLines({kSlow, kFast})), "\n"),
         2,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44")},
         RunScores{21, 38, 44}},
        {"a log of several playbacks gives the last one",
         LogText({kFast, kThird}) + LogText({{"1.0", "1.0", "1.0"}}) + LogText({kSlow, kFifth}),
         2,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "29", "40", "61")},
         RunScores{29, 40, 61}},
        {"several playbacks with profiler lines and decimal commas",
         Join(WithProfilerLines(LogLines({{"9,5", "8,5", "10,5"}, {"12,5", "11,5", "13,5"}}))) +
             Join(WithProfilerLines(LogLines({kSlow, {"38,18", "20,91", "44,06"}}))),
         2,
         ',',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44")},
         RunScores{21, 38, 44}},
        // An earlier playback's figures never stand in for this start's.
        {"the last playback stopped early",
         LogText({kSlow, kFast}) + Truncated({kSlow, kFast}, 7),
         2,
         '.',
         "800",
         CollectStatus::Incomplete,
         {},
         std::nullopt},
        {"the start values of a demo too short to measure",
         LogText({kUnmeasured}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, ResultUnmeasured(1, "31")},
         RunScores{std::nullopt, 31, std::nullopt}},
        {"start values with decimal commas",
         LogText({{"31,40", "10000,00", "-10000,00"}}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, ResultUnmeasured(1, "31")},
         RunScores{std::nullopt, 31, std::nullopt}},
        {"only the maximum at its start value",
         LogText({{"31.40", "20.00", "-10000.00"}}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, ResultUnmeasured(1, "31")},
         RunScores{std::nullopt, 31, std::nullopt}},
        {"a minimum above the maximum",
         LogText({{"31.40", "50.00", "40.00"}}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, ResultUnmeasured(1, "31")},
         RunScores{std::nullopt, 31, std::nullopt}},
        {"a minimum equal to the maximum is measured",
         LogText({{"40.00", "40.00", "40.00"}}),
         1,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "40", "40", "40")},
         RunScores{40, 40, 40}},
        {"start values in the skipped first run only",
         LogText({kUnmeasured, kFast}),
         2,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44")},
         RunScores{21, 38, 44}},
        {"start values in a later counted run",
         LogText({kSlow, kFast, kUnmeasured}),
         3,
         '.',
         "800",
         CollectStatus::Complete,
         {kHeading800, Result(1, "21", "38", "44"), ResultUnmeasured(2, "31")},
         RunScores{21, 38, 44}},
    };
}

// All cases share one file path. The status, the report lines and the chart scores are checked for
// each case, so a wrong case shows its name through SCOPED_TRACE.
TEST(ParseDemoResults, ReportLinesChartScoresAndStatusPerLog) {
    for (const ParseCase& c : ParseCases()) {
        SCOPED_TRACE(c.name);
        TraceLog trace;
        // Fields in order: the log's path, the log text or nullopt, the runs asked for and the
        // system's decimal mark.
        const CollectInput input{"C:\\Crysis\\Game\\Levels\\island\\benchmark_gpu.log", c.log,
                                 c.runs, c.decimalMark};
        const CollectOutput out = ParseDemoResults(input, trace);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(ReportLinesOf(c.tag, out), c.reportLines);
        // ASSERT stops this case before chartScores would be dereferenced when the parser gave
        // none.
        ASSERT_EQ(out.chartScores.has_value(), c.chart.has_value());
        if (c.chart) {
            EXPECT_EQ(out.chartScores->minimum, c.chart->minimum);
            EXPECT_EQ(out.chartScores->average, c.chart->average);
            EXPECT_EQ(out.chartScores->maximum, c.chart->maximum);
        }
    }
}

TEST(ParseDemoResults, MissingLabelGivesNoScore) {
    std::vector<std::string> lines = LogLines({kSlow});
    // The label is changed so ReadScoreText cannot find "Average FPS:". That block is the counted
    // one, so the whole log must be malformed.
    lines[3] = "    Play Time: 61.29s, Avg FPS: 32.63";
    TraceLog trace;
    const CollectOutput out = ParseDemoResults({"x.log", Join(lines), 1, '.'}, trace);
    EXPECT_EQ(out.status, CollectStatus::Malformed);
    EXPECT_TRUE(out.playedRuns.empty());
    EXPECT_FALSE(out.chartScores);
    // No score section may reach the trace once a counted value cannot be read.
    for (const std::string& line : trace.Lines()) {
        EXPECT_EQ(line.find("ScoreHTML"), std::string::npos) << line;
    }
}

// A missing file gives only the six-line head, with "NOT exist". A text of two lines, far short of
// the 18 needed for three runs, gives the head with "exist" and then the lines as read, and
// nothing more.
TEST(ParseDemoResults, MissingOrShortLogTracesOnlyTheHeadAndTheFile) {
    const std::string stars(29, '*');
    {
        TraceLog trace;
        ParseDemoResults({"C:\\L\\d.log", std::nullopt, 1, '.'}, trace);
        const std::vector<std::string> expected = {
            "", stars, "Result Information", stars, "Log file NOT exist: C:\\L\\d.log", "",
        };
        EXPECT_EQ(trace.Lines(), expected);
    }
    {
        TraceLog trace;
        ParseDemoResults({"C:\\L\\d.log", std::string("one\r\ntwo\r\n"), 3, '.'}, trace);
        const std::vector<std::string> expected = {
            "",    stars, "Result Information", stars, "Log file exist: C:\\L\\d.log", "",
            "one", "two",
        };
        EXPECT_EQ(trace.Lines(), expected);
    }
}

TEST(ParseDemoResults, TwoRunTraceLineByLine) {
    // The log uses points while the system mark is a comma, so this also shows that a point log
    // parses on a comma system.
    const std::string log = LogText({kSlow, kFast});
    TraceLog trace;
    const CollectOutput out =
        ParseDemoResults({"C:\\G\\island\\benchmark_gpu.log", log, 2, ','}, trace);
    ASSERT_EQ(out.status, CollectStatus::Complete);

    // Each section has its own star row length; the expected rows are rebuilt here at those
    // lengths.
    const std::string s29(29, '*'), s58(58, '*'), s35(35, '*'), s34(34, '*'), s38(38, '*');
    const std::string eq(62, '=');
    // Section order: the log as read; the block list without the start and end rows; the list
    // after the first block is cut. Then, for the counted run, average, minimum and maximum, each
    // as cut text followed by its rounded score. Last come the list after removal and the chart
    // values in minimum, average, maximum order.
    std::vector<std::string> expected = {
        "",
        s29,
        "Result Information",
        s29,
        "Log file exist: C:\\G\\island\\benchmark_gpu.log",
        "",
        eq,
        "TimeDemo Play Started , (Total Frames: 2000, Recorded Time: 111.86s)",
        "!TimeDemo Run 0 Finished.",
        "    Play Time: 61.29s, Average FPS: 32.63",
        "    Min FPS: 20.91 at frame 1955, Max FPS: 40.19 at frame 78",
        "    Average Tri/Sec: -13398170, Tri/Frame: -410563",
        "    Recorded/Played Tris ratio: -2.23",
        "!TimeDemo Run 1 Finished.",
        "    Play Time: 61.29s, Average FPS: 38.18",
        "    Min FPS: 20.91 at frame 1955, Max FPS: 44.06 at frame 78",
        "    Average Tri/Sec: -13398170, Tri/Frame: -410563",
        "    Recorded/Played Tris ratio: -2.23",
        "TimeDemo Play Ended, (2 Runs Performed)",
        eq,
        "",
        s58,
        "TempStringlist tartalma az eredm\xE9nyek homogeniz\xE1l\xE1sa ut\xE1n",
        s58,
        "!TimeDemo Run 0 Finished.",
        "    Play Time: 61.29s, Average FPS: 32.63",
        "    Min FPS: 20.91 at frame 1955, Max FPS: 40.19 at frame 78",
        "    Average Tri/Sec: -13398170, Tri/Frame: -410563",
        "    Recorded/Played Tris ratio: -2.23",
        "!TimeDemo Run 1 Finished.",
        "    Play Time: 61.29s, Average FPS: 38.18",
        "    Min FPS: 20.91 at frame 1955, Max FPS: 44.06 at frame 78",
        "    Average Tri/Sec: -13398170, Tri/Frame: -410563",
        "    Recorded/Played Tris ratio: -2.23",
        "",
        "",
        s58,
        "TempStringlist tartalma az els\xF5 eredm\xE9ny kiv\xE1g\xE1sa ut\xE1n",
        s58,
        "!TimeDemo Run 1 Finished.",
        "    Play Time: 61.29s, Average FPS: 38.18",
        "    Min FPS: 20.91 at frame 1955, Max FPS: 44.06 at frame 78",
        "    Average Tri/Sec: -13398170, Tri/Frame: -410563",
        "    Recorded/Played Tris ratio: -2.23",
        "",
        "",
        s29,
        "Average Score cutting",
        s29,
        "38.18",
        "ScoreHTML (Av): 38 FPS  ScoreChart: 38",
        "",
        s29,
        "Min Score cutting",
        s29,
        "20.91",
        "ScoreHTML (Min): 21 FPS  ScoreChart: 21",
        "",
        s29,
        "Max Score cutting",
        s29,
        "44.06",
        "ScoreHTML (Max): 44 FPS  ScoreChart: 44",
        "",
        s35,
        "TempStringlist tartalma t\xF6rl\xE9s ut\xE1n",
        s35,
        "",  // the list is empty now, which shows as one empty line
        "",
        s34,
        "Min eredm\xE9ny hozz\xE1"
        "ad\xE1sa a charthoz",
        s34,
        "21",
        "",
        s38,
        "Average eredm\xE9ny hozz\xE1"
        "ad\xE1sa a charthoz",
        s38,
        "38",
        "",
        s35,
        "Max eredm\xE9ny hozz\xE1"
        "ad\xE1sa a charthoz",
        s35,
        "44",
    };
    EXPECT_EQ(trace.Lines(), expected);
}

// Three runs leave two counted blocks, so the score lines and the cut texts come in two sets of
// three. The chart sections are written for the first counted run only.
TEST(ParseDemoResults, ScoreAndChartSectionsPerCountedRun) {
    TraceLog trace;
    ParseDemoResults({"d.log", LogText({kSlow, kFast, kThird}), 3, '.'}, trace);
    int scoreLines = 0;
    int chartHeads = 0;
    std::vector<std::string> cut;
    const auto& lines = trace.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("ScoreHTML (", 0) == 0) {
            ++scoreLines;
        }
        if (lines[i].find(" a charthoz") != std::string::npos) {
            ++chartHeads;
        }
        // The cut text sits two lines below the section title, after its star row; the bound check
        // keeps i + 2 inside the trace.
        if (lines[i].find("Score cutting") != std::string::npos && i + 2 < lines.size()) {
            cut.push_back(lines[i + 2]);
        }
    }
    // Two counted runs, times average, minimum and maximum.
    EXPECT_EQ(scoreLines, 6);
    EXPECT_EQ(chartHeads, 3);  // the first counted run only
    // The texts as cut from the log, before rounding.
    const std::vector<std::string> expectedCut = {"38.18", "20.91", "44.06",
                                                  "41.50", "25.49", "52.51"};
    EXPECT_EQ(cut, expectedCut);
    // Each block-removed section lists what is left: block 3 after block 2.
    const std::string removed = "TempStringlist tartalma t\xF6rl\xE9s ut\xE1n";
    std::size_t first = 0;
    // Stops at the first removal section, the one written after the first counted block is taken
    // out.
    while (first < lines.size() && lines[first] != removed) {
        ++first;
    }
    ASSERT_LT(first + 2, lines.size());
    EXPECT_EQ(lines[first + 2], "!TimeDemo Run 2 Finished.");
}

TEST(ParseDemoResults, ABlockWithoutItsValuesIsReportedInTheTrace) {
    // The last block lost its minimum and maximum line; the profiler's lines
    // keep the log long enough to pass the line count.
    std::vector<std::string> lines = WithProfilerLines(LogLines({kSlow, kFast}));
    // The reverse search finds the last matching line. base() points one element past it, so - 1
    // erases exactly that line, the second block's minimum and maximum row.
    lines.erase(std::find(lines.rbegin(), lines.rend(), kFastExtremes).base() - 1);
    TraceLog trace;
    const CollectOutput out = ParseDemoResults({"d.log", Join(lines), 2, '.'}, trace);
    EXPECT_EQ(out.status, CollectStatus::Malformed);
    // The parser names the label it could not find as the trace's last line.
    EXPECT_EQ(trace.Lines().back(), "Demo log unusable: no \"Min FPS:\" in the line");
}

TEST(ParseDemoResults, TooFewBlocksInTheLastPlaybackAreReportedInTheTrace) {
    TraceLog trace;
    // The first playback has all three blocks but the last has one. Because only the last playback
    // counts, the earlier figures must not fill the gap.
    const std::string log = LogText({kSlow, kFast, kThird}) + LogText({kSlow});
    const CollectOutput out = ParseDemoResults({"d.log", log, 3, '.'}, trace);
    EXPECT_EQ(out.status, CollectStatus::Incomplete);
    EXPECT_EQ(trace.Lines().back(), "Demo log unusable: 1 of 3 result blocks");
}

// Rounding follows the decimal digits to the nearest whole number, and exact halves go to the even
// neighbour. Either mark is read whatever the system's mark is. Leading zeros and a plus sign are
// accepted, and the range ends hold: -2147483648.5 is a tie that goes to the even -2147483648.
TEST(ConvertScore, NearestWholeNumberWithHalvesToEven) {
    struct Case {
        const char* text;
        char mark;
        std::int32_t value;
    };
    const Case cases[] = {
        {"22.75", '.', 23},
        {"22,75", '.', 23},
        {"22.75", ',', 23},
        {"22,75", ',', 23},
        {"22.5", '.', 22},
        {"23.5", '.', 24},
        {"23,5", ',', 24},
        {"0.5", '.', 0},
        {"1.5", '.', 2},
        {"22.49", '.', 22},
        {"22.51", '.', 23},
        // Decided on the digits, not on a binary fraction that moves the half.
        {"22.5000000000000000001", '.', 23},
        {"23.4999999999999999999", '.', 23},
        {"7", '.', 7},
        {"7.", '.', 7},
        {".5", '.', 0},
        {".51", '.', 1},
        {"+7.2", '.', 7},
        {"-22.5", '.', -22},
        {"-23.5", '.', -24},
        {"-0.4", '.', 0},
        {"000000000000000000012.5", '.', 12},
        {"2147483647", '.', kInt32Max},
        {"2147483647.49", '.', kInt32Max},
        {"-2147483648", '.', kInt32Min},
        {"-2147483648.5", '.', kInt32Min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " mark " + c.mark);
        const auto value = ConvertScore(c.text, c.mark);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
}

// Rejected: exponents, nan and inf, blanks at either end, hex, a sign alone or doubled, and more
// than one mark. Values whose rounding leaves the int32 range are rejected too: 2147483647.5 ties
// to the even 2147483648, which is too large. Each text is tried with both system marks.
TEST(ConvertScore, GarbageAndOutOfRangeGiveNoScore) {
    const char* const garbage[] = {
        "",
        "abc",
        "1e400",
        "1e5",
        "nan",
        "inf",
        "-inf",
        "12.3.4",
        "12,3,4",
        "1.234,5",
        "1,234.5",
        " 12",
        "12 ",
        "12\t",
        "12a",
        "a12",
        "+",
        "-",
        ".",
        ",",
        "--5",
        "+-5",
        "0x10",
        "12..5",
        "2147483647.5",
        "2147483648",
        "-2147483648.6",
        "99999999999",
        "-99999999999",
        "340282366920938463463374607431768211456",
    };
    for (const char* text : garbage) {
        for (char mark : {'.', ','}) {
            SCOPED_TRACE(std::string("\"") + text + "\" mark " + mark);
            EXPECT_FALSE(ConvertScore(text, mark).has_value());
        }
    }
}

// The text starts one character after the label, whatever that character is, and ends before the
// next space or at the line's end. A tab does not end it. A line without the label gives nullopt,
// while an empty cut gives an empty string.
TEST(ReadScoreText, CutsFromOneAfterTheLabelToTheNextSpace) {
    struct Case {
        const char* line;
        const char* label;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"    Play Time: 61.29s, Average FPS: 32.63", "Average FPS:", "32.63"},
        {"    Min FPS: 20.91 at frame 1955, Max FPS: 40.19 at frame 78", "Min FPS:", "20.91"},
        {"    Min FPS: 20.91 at frame 1955, Max FPS: 40.19 at frame 78", "Max FPS:", "40.19"},
        {"Average FPS:=32.6", "Average FPS:", "32.6"},  // any separator character
        {"Average FPS:", "Average FPS:", ""},
        {"Average FPS: ", "Average FPS:", ""},
        {"Average FPS:  32", "Average FPS:", ""},  // the text starts at the second blank
        {"Average FPS: 32,5\tx", "Average FPS:", "32,5\tx"},
        {"    Play Time: 61.29s, Avg FPS: 32.63", "Average FPS:", std::nullopt},
        {"", "Max FPS:", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReadScoreText(c.line, c.label), c.text);
    }
}

// Only one mark is changed, and a comma is looked for first. So "1.2,3" turns its comma into a
// point, while "1.2.3" turns only its first point into a comma.
TEST(SwapDecimalMark, FirstCommaBecomesPointElseFirstPointBecomesComma) {
    const std::pair<const char*, const char*> cases[] = {
        {"22,75", "22.75"}, {"22.75", "22,75"}, {"1,2,3", "1.2,3"}, {"1.2,3", "1.2.3"},
        {"1.2.3", "1,2.3"}, {"12", "12"},       {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(SwapDecimalMark(in), out) << in;
    }
}

// Only a single digit from 1 to 5 is taken as it is. Anything else, including "02", a trailing
// blank or a negative number, falls back to 1 run.
TEST(RunsFromText, OneToFiveElseOne) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4},  {"5", 5},  {"0", 1},
        {"6", 1}, {"", 1},  {"x", 1}, {"02", 1}, {"2 ", 1}, {"-3", 1},
    };
    for (const auto& [text, runs] : cases) {
        EXPECT_EQ(RunsFromText(text), runs) << '"' << text << '"';
    }
}

// DecimalText is the plain integer; ReportText adds " FPS" for the report.
TEST(ScoreTexts, DecimalAndReportForms) {
    EXPECT_EQ(DecimalText(38), "38");
    EXPECT_EQ(DecimalText(-5), "-5");
    EXPECT_EQ(ReportText(0), "0 FPS");
    EXPECT_EQ(ReportText(44), "44 FPS");
}

// The longer hint is given only when the first argument is true and the log text holds the error
// with that exact capitalisation. A lowercase match, a log without the error, or no log at all
// gives the plain message.
TEST(AbortMessage, DirectX10HintOnlyOnVistaWithTheRunawayThreadError) {
    const std::string dx10 = "Maybe your VGA card isn't DirectX 10-capable. Benchmark aborted!";
    const std::string plain = "Benchmark aborted!";
    const std::string runaway = "Loading...\r\n[Error] Runaway thread 0x1f\r\n";
    EXPECT_EQ(AbortMessage(true, runaway), dx10);
    EXPECT_EQ(AbortMessage(false, runaway), plain);
    EXPECT_EQ(AbortMessage(true, std::string("Loading...\r\n")), plain);
    EXPECT_EQ(AbortMessage(true, std::nullopt), plain);
    EXPECT_EQ(AbortMessage(true, std::string("[error] runaway thread")), plain);
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// The first block is skipped and its average and maximum are not numbers, yet the status stays
// Complete. Only counted blocks must read cleanly.
TEST(ParseDemoResults, PlayedRunsKeepEveryRepetitionWithItsTextsAndNumbers) {
    // A comma log on a system with a decimal point; the skipped block holds no number.
    const std::string log =
        LogText({{"x", "20,5", "y"}, {"38,18", "20,91", "44,06"}, {"41,50", "25,49", "52,5"}});
    TraceLog trace;
    const CollectOutput out = ParseDemoResults({"d.log", log, 3, '.'}, trace);
    ASSERT_EQ(out.status, CollectStatus::Complete);
    ASSERT_EQ(out.playedRuns.size(), 3u);

    const PlayedRun& skipped = out.playedRuns[0];
    // Repetitions are numbered from 1 here, unlike the engine's Run 0 heads.
    EXPECT_EQ(skipped.repetition, 1);
    EXPECT_TRUE(skipped.skipped);
    EXPECT_EQ(skipped.average, (LogValue{"x", std::nullopt, std::nullopt}));
    EXPECT_EQ(skipped.minimum, (LogValue{"20,5", 20.5, 20}));
    EXPECT_EQ(skipped.maximum, (LogValue{"y", std::nullopt, std::nullopt}));

    const PlayedRun& first = out.playedRuns[1];
    EXPECT_EQ(first.repetition, 2);
    EXPECT_FALSE(first.skipped);
    EXPECT_EQ(first.average, (LogValue{"38,18", 38.18, 38}));
    EXPECT_EQ(first.minimum, (LogValue{"20,91", 20.91, 21}));
    EXPECT_EQ(first.maximum, (LogValue{"44,06", 44.06, 44}));

    const PlayedRun& second = out.playedRuns[2];
    EXPECT_EQ(second.repetition, 3);
    EXPECT_FALSE(second.skipped);
    // The whole numbers are the report's: 52.5 goes to the even 52.
    EXPECT_EQ(second.maximum, (LogValue{"52,5", 52.5, 52}));
    // The report line uses the played run's rounded numbers, so its maximum is 52, not 53.
    EXPECT_EQ(ReportLinesOf("800", out).back(), Result(2, "25", "42", "52"));
}

TEST(ParseDemoResults, OneRunIsCountedAndUnusableLogsGiveNoPlayedRuns) {
    TraceLog trace;
    // With one run nothing is skipped, and its average keeps both 32.63 and the rounded 33.
    const CollectOutput one = ParseDemoResults({"d.log", LogText({kSlow}), 1, '.'}, trace);
    ASSERT_EQ(one.playedRuns.size(), 1u);
    EXPECT_FALSE(one.playedRuns[0].skipped);
    EXPECT_EQ(one.playedRuns[0].average, (LogValue{"32.63", 32.63, 33}));

    const CollectOutput shortLog =
        ParseDemoResults({"d.log", Truncated({kSlow, kFast}, 7), 2, '.'}, trace);
    EXPECT_NE(shortLog.status, CollectStatus::Complete);
    EXPECT_TRUE(shortLog.playedRuns.empty());

    const CollectOutput bad =
        ParseDemoResults({"d.log", LogText({kSlow, {"fast", "1", "2"}}), 2, '.'}, trace);
    EXPECT_EQ(bad.status, CollectStatus::Malformed);
    EXPECT_TRUE(bad.playedRuns.empty());
}

// The same text rules as ConvertScore, but the result is the exact value with no rounding and no
// int32 limit, as 3000000000.25 shows.
TEST(ExactScore, ReadsTheSameTextsAsConvertScoreWithoutRounding) {
    struct Case {
        const char* text;
        char mark;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"22.75", '.', 22.75},
        {"22,75", '.', 22.75},
        {"22.75", ',', 22.75},
        {"-3.5", '.', -3.5},
        {"+7", '.', 7.0},
        {"5.", '.', 5.0},
        {".5", '.', 0.5},
        {"", '.', std::nullopt},
        {".", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},
        {"1e3", '.', std::nullopt},
        {"4 5", '.', std::nullopt},
        {"3000000000.25", '.', 3000000000.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExactScore(c.text, c.mark), c.value);
    }
}

// Latin-1 bytes as UTF-8, so that the titles below read as they are written.
std::string Utf8(const std::string& latin1) {
    std::string out;
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// The parsing sections' titles, one byte per character (a title held as UTF-8
// would not match after the conversion), with the row above and below each.
TEST(ResultTrace, HungarianTitlesAndTheirStarRows) {
    // Nine lines, 5·1 + 4, with only the labels the parser reads. The triangle lines are replaced
    // by short filler.
    std::string log =
        "==\r\nstart\r\n"
        "!TimeDemo Run 0 Finished.\r\n    Play Time: 1s, Average FPS: 30.0\r\n"
        "    Min FPS: 20.0 at frame 1, Max FPS: 40.0 at frame 2\r\n t\r\n r\r\n"
        "end\r\n==\r\n";
    TraceLog trace;
    ASSERT_EQ(ParseDemoResults({"d.log", log, 1, '.'}, trace).status, CollectStatus::Complete);

    struct Title {
        const char* utf8;
        std::size_t row;
    };
    // row is the length of the star row written above and below that title.
    const Title titles[] = {
        {"TempStringlist tartalma az eredmények homogenizálása után", 58},
        {"TempStringlist tartalma az elsõ eredmény kivágása után", 58},
        {"TempStringlist tartalma törlés után", 35},
        {"Min eredmény hozzáadása a charthoz", 34},
        {"Average eredmény hozzáadása a charthoz", 38},
        {"Max eredmény hozzáadása a charthoz", 35},
    };
    const auto& lines = trace.Lines();
    for (const Title& t : titles) {
        SCOPED_TRACE(t.utf8);
        // The search stops at the last index that has a line after it, so a title that is absent
        // fails the ASSERT instead of reading past the end.
        std::size_t at = 1;
        while (at + 1 < lines.size() && Utf8(lines[at]) != t.utf8) {
            ++at;
        }
        ASSERT_LT(at + 1, lines.size()) << "title missing";
        // Each section starts with an empty line, then its star row, the title and the star row
        // again.
        EXPECT_EQ(lines[at - 2], "");
        EXPECT_EQ(lines[at - 1], std::string(t.row, '*'));
        EXPECT_EQ(lines[at + 1], std::string(t.row, '*'));
    }
    // "õ" is the byte F5, the others their Latin-1 bytes.
    const std::string elso =
        "TempStringlist tartalma az els\xF5 eredm\xE9ny kiv\xE1g\xE1sa ut\xE1n";
    bool found = false;
    for (const std::string& line : lines) {
        found = found || line == elso;
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// The trace from the first list of blocks on; what comes before it is the log as read.
std::vector<std::string> TraceFromTheBlocks(const std::vector<std::string>& lines) {
    // Lines before this title are the log copied as read, so they differ with the log's shape. If
    // the title is absent, find returns end and the result is empty.
    const std::string title =
        "TempStringlist tartalma az eredm\xE9nyek homogeniz\xE1l\xE1sa ut\xE1n";
    const auto at = std::find(lines.begin(), lines.end(), title);
    return std::vector<std::string>(at, lines.end());
}

// Two earlier playbacks are put in front, and the last one has profiler lines and LF ends.
// Everything from the block list on must match the plain log's trace, with no profiler line in it.
TEST(ParseDemoResults, OtherPlaybacksAndProfilerLinesLeaveTheBlocksTraceAsItWas) {
    const std::vector<std::string> plain = LogLines({kSlow, kFast, kThird});
    TraceLog expected;
    ASSERT_EQ(ParseDemoResults({"d.log", Join(plain), 3, '.'}, expected).status,
              CollectStatus::Complete);
    const std::string engineShaped =
        LogText({kFourth, kFifth}) + Join(WithProfilerLines(plain), "\n");
    TraceLog trace;
    ASSERT_EQ(ParseDemoResults({"d.log", engineShaped, 3, '.'}, trace).status,
              CollectStatus::Complete);
    const std::vector<std::string> blocks = TraceFromTheBlocks(trace.Lines());
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks, TraceFromTheBlocks(expected.Lines()));
    for (const std::string& line : blocks) {
        EXPECT_EQ(line.find("Peak at Frame"), std::string::npos) << line;
    }
}

TEST(ParseDemoResults, StartValuesGiveNoNumbersInThePlayedRunsAndTheTrace) {
    TraceLog trace;
    // The first and third blocks hold start values. The first is skipped and the third is counted,
    // so both the skipped and the counted paths are checked.
    const CollectOutput out =
        ParseDemoResults({"d.log", LogText({kUnmeasured, kFast, kUnmeasured}), 3, '.'}, trace);
    ASSERT_EQ(out.status, CollectStatus::Complete);
    ASSERT_EQ(out.playedRuns.size(), 3u);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE(i);
        // The minimum and maximum keep their text but get no number and no score.
        EXPECT_EQ(out.playedRuns[i].minimum, (LogValue{"10000.00", std::nullopt, std::nullopt}));
        EXPECT_EQ(out.playedRuns[i].maximum, (LogValue{"-10000.00", std::nullopt, std::nullopt}));
        // The average of a block with start values is still measured and rounded as usual.
        EXPECT_EQ(out.playedRuns[i].average, (LogValue{"31.40", 31.4, 31}));
    }
    EXPECT_EQ(out.playedRuns[1].minimum, (LogValue{"20.91", 20.91, 21}));

    const auto& lines = trace.Lines();
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // The trace writes "not measured" for both the report and the chart parts. The loop below
    // checks that the start values never appear as "10000 FPS".
    EXPECT_TRUE(has("ScoreHTML (Min): not measured  ScoreChart: not measured"));
    EXPECT_TRUE(has("ScoreHTML (Max): not measured  ScoreChart: not measured"));
    EXPECT_TRUE(has("ScoreHTML (Av): 31 FPS  ScoreChart: 31"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("10000 FPS"), std::string::npos) << line;
    }
}

// The extremes count as not measured when the minimum is 10000, the maximum is -10000, or the
// minimum is above the maximum. A missing value counts as measured unless the other one is a start
// value. Values just inside the start values, such as 9999.99 and 10000.5, still count.
TEST(ExtremesMeasured, StartValuesAndCrossedExtremesAreNoMeasurement) {
    struct Case {
        std::optional<double> minimum;
        std::optional<double> maximum;
        bool measured;
    };
    const Case cases[] = {
        {20.91, 40.19, true},           {40.0, 40.0, true},
        {10000.0, -10000.0, false},     {10000.0, 40.0, false},
        {20.0, -10000.0, false},        {50.0, 40.0, false},
        {9999.99, 10000.5, true},       {std::nullopt, 40.0, true},
        {10000.0, std::nullopt, false}, {std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum.value_or(-1)) + " " +
                     std::to_string(c.maximum.value_or(-1)));
        EXPECT_EQ(ExtremesMeasured(c.minimum, c.maximum), c.measured);
    }
}

// Leading blanks are allowed. The run number must be one or more digits, and both the leading "!"
// and the closing "." are required. Profiler lines and blank lines are never heads.
TEST(IsRunBlockHead, TheEnginesBlockHeadOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"!TimeDemo Run 0 Finished.", true},
        {"!TimeDemo Run 12 Finished.", true},
        {"  !TimeDemo Run 3 Finished.", true},
        {"!TimeDemo Run  Finished.", false},
        {"!TimeDemo Run x Finished.", false},
        {"TimeDemo Run 0 Finished.", false},
        {"!TimeDemo Run 0 Finished", false},
        {"    -Peak at Frame 117, 61.00ms : Renderer (count: 1)", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& [line, head] : cases) {
        EXPECT_EQ(IsRunBlockHead(line), head) << '"' << line << '"';
    }
}

}  // namespace
}  // namespace fw
