#pragma once
// Reading the game's demo log: the frame rates of every counted repetition of
// the demo, cut from the log's lines and rounded to whole numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/trace_log.h"

namespace fw {

// One counted repetition, in whole frames per second. The minimum and the
// maximum are none when the engine did not measure them: it starts every
// playback at Min FPS 10000 and Max FPS -10000, and a demo too short for it to
// measure leaves those in the log.
struct RunScores {
    std::optional<std::int32_t> minimum = 0;
    std::int32_t average = 0;
    std::optional<std::int32_t> maximum = 0;
};

// What the report, the chart's trace and the console show for a value the
// engine did not measure.
inline constexpr std::string_view kNotMeasured = "not measured";

// The chart's and the trace's form of a value; kNotMeasured for none.
std::string DecimalText(std::optional<std::int32_t> value);
// The report's form: the decimal text and " FPS"; kNotMeasured for none.
std::string ReportText(std::optional<std::int32_t> value);

// The engine's start values, or a minimum above the maximum: the engine
// measured no extremes in that repetition.
bool ExtremesMeasured(std::optional<double> minimum, std::optional<double> maximum);

// The value text after `label`: it starts one character (the separator) after
// the label and ends before the next space or at the end of the line. None when
// the line does not hold the label.
std::optional<std::string> ReadScoreText(std::string_view line, std::string_view label);

// The first "," becomes "."; without a comma the first "." becomes ",".
std::string SwapDecimalMark(std::string text);

// The nearest whole number, halves to the even one. The text must be a plain
// decimal number (optional sign, digits, at most one decimal mark) in the
// system's decimal mark, or become one after SwapDecimalMark. None for anything
// else and for values outside the 32-bit range.
std::optional<std::int32_t> ConvertScore(std::string_view text, char decimalMark);

// The run count text "1".."5"; anything else plays once.
int RunsFromText(const std::string& runCount);

struct CollectInput {
    std::string demoLogPath;
    std::optional<std::string> logText;  // none: the game wrote no log
    int runs = 1;                        // 1..5
    char decimalMark = '.';
};

enum class CollectStatus {
    Complete,
    // Missing, not more than 5 x runs + 2 lines, or fewer run blocks in its
    // last playback than runs: the game stopped early.
    Incomplete,
    // A counted block lacks a labelled value or holds no valid number.
    Malformed,
};

// One value of a played repetition: the text cut from the log as it stands,
// the decimal value it reads as and the whole number the report shows. The
// numbers are none when the text is no number (only possible for a skipped
// repetition: a counted one with such a text makes the log unusable), and for
// a minimum and maximum the engine did not measure (see RunScores).
struct LogValue {
    std::string text;
    std::optional<double> exact;
    std::optional<std::int32_t> whole;
    friend bool operator==(const LogValue&, const LogValue&) = default;
};

// One repetition the game played, in playing order.
struct PlayedRun {
    int repetition = 0;  // from 1, as the game played them
    // The first of two or more repetitions includes loading the level and never counts.
    bool skipped = false;
    LogValue minimum;
    LogValue average;
    LogValue maximum;
    friend bool operator==(const PlayedRun&, const PlayedRun&) = default;
};

// The decimal value of a plain decimal text in either decimal mark, by the same
// rule as ConvertScore (the system's mark first, then the other); none for
// anything else and for values out of the double range.
std::optional<double> ExactScore(std::string_view text, char decimalMark);

struct CollectOutput {
    CollectStatus status = CollectStatus::Incomplete;
    // The first counted run, as the chart and the window show it; none unless
    // the log was complete and every counted value valid.
    std::optional<RunScores> chartScores;
    // Every repetition the game played, the skipped first one included; empty
    // unless the log was complete and every counted value valid.
    std::vector<PlayedRun> playedRuns;
};

// Parses one resolution's demo log and writes the results section of the trace.
// It gives data only: the report is drawn from the run's record at its end.
// The run blocks are found by their own lines in the log's last playback;
// lines the reader does not know (the profiler's) are skipped.
CollectOutput ParseDemoResults(const CollectInput& input, TraceLog& trace);

// The message for a run that ends at a missing or short log. `gameLogText` is
// the game's "Game.log", none when it does not exist.
std::string AbortMessage(bool isVista, const std::optional<std::string>& gameLogText);

// The message for a log whose lines hold no valid score.
inline constexpr std::string_view kMalformedLogMessage =
    "Benchmark aborted! The demo log holds no valid score.";

}  // namespace fw
