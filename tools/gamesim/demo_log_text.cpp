/*
 * Builds the text that one time-demo playback appends to its log, and decides whether the
 * profiler's peak lines belong in it. PlaybackLogText writes a rule and a start line, then one
 * block per run, then the closing lines, and joins them with CR LF. Every number goes through one
 * NumberTexts object, so each fault that bends the numbers is applied in one place. Min and max
 * FPS are carried from run to run rather than reset for each block. ProfilerOn checks the command
 * line first and then each autoexec line.
 */
#include "gamesim/demo_log_text.h"

#include <cstdio>
#include <optional>

#include "common/text.h"

namespace fw::gamesim {

namespace {

// Opens and closes each playback, so two playbacks appended to one file stay apart.
const std::string kRule(62, '=');

// Formats the log's numbers under the active fault: kComma turns the point into a comma in every
// decimal, while kGarbage replaces only the frame rates.
class NumberTexts {
public:
    explicit NumberTexts(Fault fault) : fault_(fault) {}

    std::string Decimal(double value) const {
        char buffer[64];
        // Always two decimals: 60.5 becomes "60.50", or "60,50" under kComma.
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        std::string text = buffer;
        if (fault_ == Fault::kComma) {
            for (char& c : text) {
                if (c == '.') {
                    c = ',';
                }
            }
        }
        return text;
    }

    // The frame rates the benchmark reads.
    std::string Fps(double value) const {
        // Play time, tris ratio and the header's time stay readable under kGarbage; only FPS
        // values become "abc".
        return fault_ == Fault::kGarbage ? std::string("abc") : Decimal(value);
    }

private:
    Fault fault_;
};

// A console variable's value in "name value" or "name = value"; none when the
// line sets another one.
std::optional<std::string> ConsoleValue(std::string_view line, std::string_view name) {
    // The name ends at the first blank, tab or '=' and is compared ignoring case, so "  Profile =
    // 1 " yields "1". A line holding only the name has no separator and gives none rather than an
    // empty value.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    line.remove_prefix(start);
    const std::size_t end = line.find_first_of(" \t=");
    if (end == std::string_view::npos || !EqualsIgnoreCase(line.substr(0, end), name)) {
        return std::nullopt;
    }
    std::string_view value = line.substr(end);
    // Skips every blank and '=' after the name, so "profile==2" gives "2", and "profile =" gives
    // an empty string.
    const std::size_t first = value.find_first_not_of(" \t=");
    if (first == std::string_view::npos) {
        return std::string();
    }
    value.remove_prefix(first);
    // Trims trailing blanks and tabs. The value's first character is not a blank here, so
    // find_last_not_of cannot return npos.
    return std::string(value.substr(0, value.find_last_not_of(" \t") + 1));
}

bool IsOn(const std::optional<std::string>& value) {
    // Anything set and not exactly "0" counts as on, so "00" turns the profiler on while "" does
    // not.
    return value && !value->empty() && *value != "0";
}

// The peak the profiler reports inside a run's block.
std::string PeakLine(int frame, double ms, const char* section, int count) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "    -Peak at Frame %d, %.2fms : %s (count: %d)", frame,
                  ms, section, count);
    return buffer;
}

}  // namespace

bool ProfilerOn(const GameCommandLine& commandLine, std::string_view autoexecText) {
    // The first source that is on wins. A later "profile 0" in autoexec cannot undo an earlier on,
    // and a command-line "profile 0" does not stop autoexec from turning it on.
    if (IsOn(commandLine.Setting("profile"))) {
        return true;
    }
    for (const std::string& line : SplitLines(autoexecText)) {
        if (IsOn(ConsoleValue(line, "profile"))) {
            return true;
        }
    }
    return false;
}

std::string PlaybackLogText(const std::vector<RunFigures>& runs, Fault fault, bool profiler) {
    NumberTexts numbers(fault);
    std::vector<std::string> lines;
    lines.push_back(kRule);
    lines.push_back("TimeDemo Play Started , (Total Frames: " + std::to_string(kDemoFrames) +
                    ", Recorded Time: " + numbers.Decimal(111.86) + "s)");
    if (profiler) {
        lines.push_back(PeakLine(1, 412.50, "Loading", 1));
    }
    // Under kNoLabel the line reads "Average 45.67" instead of "Average FPS: 45.67".
    const std::string averageLabel = fault == Fault::kNoLabel ? "Average" : "Average FPS:";
    // The extremes so far in this playback, with the frames they were seen at.
    RunFigures extremes;
    for (size_t i = 0; i < runs.size(); ++i) {
        const RunFigures& run = runs[i];
        // The first run seeds both extremes. With ties the earlier frame is kept, because the
        // comparisons are strict. Example: run 0 min 30 at frame 100, run 1 min 35 at frame 200:
        // block 1 still reports 30 at frame 100.
        if (i == 0 || run.minFps < extremes.minFps) {
            extremes.minFps = run.minFps;
            extremes.minFrame = run.minFrame;
        }
        if (i == 0 || run.maxFps > extremes.maxFps) {
            extremes.maxFps = run.maxFps;
            extremes.maxFrame = run.maxFrame;
        }
        // Runs are numbered from 0.
        lines.push_back("!TimeDemo Run " + std::to_string(i) + " Finished.");
        lines.push_back("    Play Time: " + numbers.Decimal(run.playTimeSeconds) + "s, " +
                        averageLabel + " " + numbers.Fps(run.averageFps));
        if (profiler) {
            // The peak comes from this run's own minimum, not the carried extreme: a min of 25 FPS
            // gives 1000 / 25 = 40.00ms.
            lines.push_back(PeakLine(run.minFrame, 1000.0 / run.minFps, "Renderer", 1));
        }
        lines.push_back("    Min FPS: " + numbers.Fps(extremes.minFps) + " at frame " +
                        std::to_string(extremes.minFrame) +
                        ", Max FPS: " + numbers.Fps(extremes.maxFps) + " at frame " +
                        std::to_string(extremes.maxFrame));
        lines.push_back("    Average Tri/Sec: " + std::to_string(run.trisPerSecond) +
                        ", Tri/Frame: " + std::to_string(run.trisPerFrame));
        lines.push_back("    Recorded/Played Tris ratio: " +
                        numbers.Decimal(run.recordedPlayedTrisRatio));
    }
    // A playback cut short before its closing lines: two header lines and the
    // run blocks only, one line fewer than the least a complete log has.
    if (fault != Fault::kShortLog) {
        // Reports the number of run blocks written.
        lines.push_back("TimeDemo Play Ended, (" + std::to_string(runs.size()) +
                        " Runs Performed)");
        lines.push_back(kRule);
    }
    return JoinCrLf(lines);
}

}  // namespace fw::gamesim
