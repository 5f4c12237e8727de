#include "results/demo_log.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>

#include "common/text.h"
#include "results/demo_log_blocks.h"

namespace fw {
namespace {

// A playback's two lines before its first block and five lines a block: the
// least a complete log holds, two more than the blocks.
constexpr std::size_t kLeadingLines = 2;
constexpr std::size_t kBlockLines = 5;
constexpr int kMaxRuns = 5;

constexpr std::string_view kAverageLabel = "Average FPS:";
constexpr std::string_view kMinimumLabel = "Min FPS:";
constexpr std::string_view kMaximumLabel = "Max FPS:";

// The engine starts every playback's minimum and maximum at these.
constexpr double kStartMinimum = 10000;
constexpr double kStartMaximum = -10000;

// The section a demo log's reading opens with, under the usual row.
constexpr std::string_view kResultTitle = "Result Information";

// Section titles of the parsing trace (Windows-1252), each with its own row.
constexpr std::string_view kHomogenisedTitle =
    "TempStringlist tartalma az eredm\xE9nyek homogeniz\xE1l\xE1sa ut\xE1n";
constexpr std::string_view kFirstCutTitle =
    "TempStringlist tartalma az els\xF5 eredm\xE9ny kiv\xE1g\xE1sa ut\xE1n";
constexpr std::string_view kBlockRemovedTitle = "TempStringlist tartalma t\xF6rl\xE9s ut\xE1n";
// "\xE1" is split from the "ad" that follows, which would read as more hex digits.
constexpr std::string_view kMinChartTitle =
    "Min eredm\xE9ny hozz\xE1"
    "ad\xE1sa a charthoz";
constexpr std::string_view kAverageChartTitle =
    "Average eredm\xE9ny hozz\xE1"
    "ad\xE1sa a charthoz";
constexpr std::string_view kMaxChartTitle =
    "Max eredm\xE9ny hozz\xE1"
    "ad\xE1sa a charthoz";
constexpr int kHomogenisedRow = 58;
constexpr int kFirstCutRow = 58;
constexpr int kBlockRemovedRow = 35;
constexpr int kMinChartRow = 34;
constexpr int kAverageChartRow = 38;
constexpr int kMaxChartRow = 35;

constexpr std::string_view kRunawayThread = "[Error] Runaway thread";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Strict decimal text in one decimal mark, rounded exactly on its digits so
// that no binary fraction moves a half.
std::optional<std::int32_t> ParsePlainDecimal(std::string_view text, char decimalMark) {
    constexpr std::uint64_t kLargestMagnitude = 2147483648ULL;  // -2^31
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t whole = 0;
    bool tooLarge = false;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (whole > kLargestMagnitude) {
            tooLarge = true;
            whole = kLargestMagnitude + 1;
        }
    }
    int firstFraction = -1;
    bool restNonZero = false;
    if (i < text.size() && text[i] == decimalMark) {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
            if (firstFraction < 0) {
                firstFraction = text[i] - '0';
            } else if (text[i] != '0') {
                restNonZero = true;
            }
        }
    }
    if (i != text.size() || digits == 0 || tooLarge) {
        return std::nullopt;
    }
    const bool roundUp =
        firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1));
    const std::uint64_t magnitude = whole + (roundUp ? 1 : 0);
    const std::uint64_t limit = negative ? kLargestMagnitude : kLargestMagnitude - 1;
    if (magnitude > limit) {
        return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The same strict form as ParsePlainDecimal, written with a decimal point and
// without a plus sign, so that std::from_chars reads it; none for anything else.
std::optional<std::string> PointDecimal(std::string_view text, char decimalMark) {
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            out += '-';
        }
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        out += text[i];
    }
    if (digits == 0) {
        out += '0';
    }
    if (i < text.size() && text[i] == decimalMark) {
        out += '.';
        std::size_t fraction = 0;
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++fraction) {
            out += text[i];
        }
        digits += fraction;
        if (fraction == 0) {
            out += '0';
        }
    }
    if (i != text.size() || digits == 0) {
        return std::nullopt;
    }
    return out;
}

std::optional<double> ParseExact(std::string_view text, char decimalMark) {
    const std::optional<std::string> plain = PointDecimal(text, decimalMark);
    if (!plain) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = plain->data() + plain->size();
    const auto [stop, error] = std::from_chars(plain->data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A value of a played repetition, read without tracing.
LogValue ReadValue(std::string_view line, std::string_view label, char decimalMark) {
    LogValue value;
    if (std::optional<std::string> text = ReadScoreText(line, label)) {
        value.text = std::move(*text);
        value.exact = ExactScore(value.text, decimalMark);
        value.whole = ConvertScore(value.text, decimalMark);
    }
    return value;
}

// The texts stay as the log has them; the numbers go when the engine measured
// no extremes.
void DropUnmeasured(LogValue& minimum, LogValue& maximum) {
    if (!ExtremesMeasured(minimum.exact, maximum.exact)) {
        minimum.exact.reset();
        minimum.whole.reset();
        maximum.exact.reset();
        maximum.whole.reset();
    }
}

PlayedRun ReadPlayedRun(const LogBlock& block, int repetition, bool skipped, char decimalMark) {
    PlayedRun run;
    run.repetition = repetition;
    run.skipped = skipped;
    run.average = ReadValue(LineWithLabel(block, kAverageLabel), kAverageLabel, decimalMark);
    run.minimum = ReadValue(LineWithLabel(block, kMinimumLabel), kMinimumLabel, decimalMark);
    run.maximum = ReadValue(LineWithLabel(block, kMaximumLabel), kMaximumLabel, decimalMark);
    DropUnmeasured(run.minimum, run.maximum);
    return run;
}

// TempStringlist: the known lines of the blocks, consumed from the top while parsing.
class WorkingList {
public:
    explicit WorkingList(std::span<const LogBlock> blocks) {
        for (const LogBlock& block : blocks) {
            lines_.insert(lines_.end(), block.lines.begin(), block.lines.end());
        }
    }

    void DropFront(std::size_t n) { top_ += n < Size() ? n : Size(); }
    std::span<const std::string> Remaining() const {
        return std::span<const std::string>(lines_).subspan(top_, Size());
    }

private:
    std::size_t Size() const { return lines_.size() - top_; }

    std::vector<std::string> lines_;
    std::size_t top_ = 0;
};

void TraceList(TraceLog& trace, std::string_view title, int row, const WorkingList& list) {
    trace.Head(title, row);
    trace.AddList(list.Remaining());
}

// One value cut from its block: the text as cut, none when no line holds the
// label, and its whole number, none when the text is no number.
struct CutValue {
    std::string_view label;
    std::optional<std::string> text;
    std::optional<std::int32_t> whole;
    std::optional<double> exact;
};

CutValue Cut(const LogBlock& block, std::string_view label, char decimalMark) {
    CutValue value{label, ReadScoreText(LineWithLabel(block, label), label), {}, {}};
    if (value.text) {
        value.whole = ConvertScore(*value.text, decimalMark);
        value.exact = ExactScore(*value.text, decimalMark);
    }
    return value;
}

// Traces the cutting of one value; false when it gave no valid score.
bool TraceCut(TraceLog& trace, std::string_view title, const CutValue& value) {
    trace.Head(title);
    if (!value.text) {
        trace.Add("Demo log unusable: no \"" + std::string(value.label) + "\" in the line");
        return false;
    }
    trace.Add(*value.text);
    if (!value.whole) {
        trace.Add("Demo log unusable: no valid score");
        return false;
    }
    return true;
}

void TraceScore(TraceLog& trace, std::string_view which, std::optional<std::int32_t> value) {
    trace.Add("ScoreHTML (" + std::string(which) + "): " + ReportText(value) +
              "  ScoreChart: " + DecimalText(value));
}

void TraceChartValue(TraceLog& trace, std::string_view title, int row,
                     std::optional<std::int32_t> value) {
    trace.Head(title, row);
    trace.Add(DecimalText(value));
}

CollectOutput Malformed() {
    CollectOutput out;
    out.status = CollectStatus::Malformed;
    return out;
}

}  // namespace

std::string DecimalText(std::optional<std::int32_t> value) {
    return value ? std::to_string(*value) : std::string(kNotMeasured);
}

std::string ReportText(std::optional<std::int32_t> value) {
    return value ? DecimalText(value) + " FPS" : std::string(kNotMeasured);
}

bool ExtremesMeasured(std::optional<double> minimum, std::optional<double> maximum) {
    const bool startMinimum = minimum && *minimum == kStartMinimum;
    const bool startMaximum = maximum && *maximum == kStartMaximum;
    const bool crossed = minimum && maximum && *minimum > *maximum;
    return !startMinimum && !startMaximum && !crossed;
}

std::optional<std::string> ReadScoreText(std::string_view line, std::string_view label) {
    const std::size_t at = line.find(label);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // One separator character lies between the label and the number.
    const std::size_t start = at + label.size() + 1;
    if (start >= line.size()) {
        return std::string();
    }
    const std::size_t space = line.find(' ', start);
    return std::string(line.substr(start, space == std::string_view::npos ? space : space - start));
}

std::string SwapDecimalMark(std::string text) {
    if (const std::size_t comma = text.find(','); comma != std::string::npos) {
        text[comma] = '.';
    } else if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text[point] = ',';
    }
    return text;
}

std::optional<std::int32_t> ConvertScore(std::string_view text, char decimalMark) {
    if (auto value = ParsePlainDecimal(text, decimalMark)) {
        return value;
    }
    // A log written under the other decimal mark.
    return ParsePlainDecimal(SwapDecimalMark(std::string(text)), decimalMark);
}

std::optional<double> ExactScore(std::string_view text, char decimalMark) {
    if (auto value = ParseExact(text, decimalMark)) {
        return value;
    }
    return ParseExact(SwapDecimalMark(std::string(text)), decimalMark);
}

int RunsFromText(const std::string& runCount) {
    if (runCount.size() == 1 && runCount[0] >= '1' && runCount[0] <= '0' + kMaxRuns) {
        return runCount[0] - '0';
    }
    return 1;
}

CollectOutput ParseDemoResults(const CollectInput& input, TraceLog& trace) {
    const int runs = input.runs >= 1 && input.runs <= kMaxRuns ? input.runs : 1;
    trace.Head(kResultTitle);
    std::vector<std::string> lines;
    if (input.logText) {
        trace.Add("Log file exist: " + input.demoLogPath);
        trace.Add("");
        trace.AddText(*input.logText);
        lines = SplitLines(*input.logText);
    } else {
        trace.Add("Log file NOT exist: " + input.demoLogPath);
        trace.Add("");
    }
    // Complete means longer than the blocks and two lines more.
    if (lines.size() <= kBlockLines * static_cast<std::size_t>(runs) + kLeadingLines) {
        return CollectOutput{};
    }
    std::vector<LogBlock> blocks = LastPlaybackBlocks(lines);
    if (blocks.size() < static_cast<std::size_t>(runs)) {
        // The game stopped before its last repetition ended.
        trace.Add("Demo log unusable: " + std::to_string(blocks.size()) + " of " +
                  std::to_string(runs) + " result blocks");
        return CollectOutput{};
    }
    blocks.resize(static_cast<std::size_t>(runs));

    CollectOutput out;

    WorkingList list(blocks);
    TraceList(trace, kHomogenisedTitle, kHomogenisedRow, list);
    trace.Add("");

    // The first repetition includes loading the level, so it never counts when
    // there are others.
    std::span<const LogBlock> counted(blocks);
    std::vector<PlayedRun> played;
    if (runs >= 2) {
        // Read, not traced: the report and the trace never show it.
        played.push_back(ReadPlayedRun(blocks.front(), 1, true, input.decimalMark));
        list.DropFront(blocks.front().lines.size());
        counted = counted.subspan(1);
    }
    TraceList(trace, kFirstCutTitle, kFirstCutRow, list);
    trace.Add("");

    for (std::size_t b = 0; b < counted.size(); ++b) {
        const int i = static_cast<int>(b) + 1;
        const LogBlock& block = counted[b];
        played.push_back(
            ReadPlayedRun(block, static_cast<int>(played.size()) + 1, false, input.decimalMark));
        const CutValue average = Cut(block, kAverageLabel, input.decimalMark);
        const CutValue minimum = Cut(block, kMinimumLabel, input.decimalMark);
        const CutValue maximum = Cut(block, kMaximumLabel, input.decimalMark);
        // Both extremes are known before either is traced: a minimum above the
        // maximum is no measurement.
        const bool measured = ExtremesMeasured(minimum.exact, maximum.exact);
        RunScores scores;

        if (!TraceCut(trace, "Average Score cutting", average)) {
            return Malformed();
        }
        scores.average = *average.whole;
        TraceScore(trace, "Av", scores.average);

        if (!TraceCut(trace, "Min Score cutting", minimum)) {
            return Malformed();
        }
        scores.minimum = measured ? minimum.whole : std::nullopt;
        TraceScore(trace, "Min", scores.minimum);

        if (!TraceCut(trace, "Max Score cutting", maximum)) {
            return Malformed();
        }
        scores.maximum = measured ? maximum.whole : std::nullopt;
        TraceScore(trace, "Max", scores.maximum);

        list.DropFront(block.lines.size());
        TraceList(trace, kBlockRemovedTitle, kBlockRemovedRow, list);
        if (i == 1) {
            // Traced whether or not the chart takes the points: only the caller
            // knows how many resolutions the run has.
            TraceChartValue(trace, kMinChartTitle, kMinChartRow, scores.minimum);
            TraceChartValue(trace, kAverageChartTitle, kAverageChartRow, scores.average);
            TraceChartValue(trace, kMaxChartTitle, kMaxChartRow, scores.maximum);
            out.chartScores = scores;
        }
    }
    out.status = CollectStatus::Complete;
    out.playedRuns = std::move(played);
    return out;
}

std::string AbortMessage(bool isVista, const std::optional<std::string>& gameLogText) {
    // A card without DirectX 10 leaves this error in the game's own log on Vista.
    if (isVista && gameLogText && Contains(*gameLogText, kRunawayThread)) {
        return "Maybe your VGA card isn't DirectX 10-capable. Benchmark aborted!";
    }
    return "Benchmark aborted!";
}

}  // namespace fw
