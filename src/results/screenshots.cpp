/*
 * Builds the text around each resolution's screenshot: the command-line option that asks the game
 * for a frame, the shown frame number, the file stem it is saved under and the lines of its
 * description file. DescriptionOf merges the run's options with the moment the screenshot was kept
 * into DescriptionValues. WriteScreenshotDescription turns those values into labelled lines.
 */
#include "results/screenshots.h"

#include <charconv>
#include <cmath>

#include "common/number_format.h"
#include "results/quality_names.h"

namespace fw {
namespace {

// Shortest text that reads back as the same value, with a decimal point: the
// game reads its command line the same way on every system.
std::string PlainNumber(double value) {
    char buffer[64];
    // Without a format argument, to_chars writes the shortest round-trip form and ignores the
    // locale; 64 characters hold any double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string EnabledText(bool on) {
    return on ? "Enabled" : "Disabled";
}

}  // namespace

std::string BuildScreenshotOption(double frameValue) {
    return " +demo_screenshot_frame " + PlainNumber(frameValue);
}

std::string FormatFrameText(double value, char thousandsMark) {
    if (!std::isfinite(value)) {
        // NaN and infinities have no whole number to group, so they are written as to_chars gives
        // them.
        return PlainNumber(value);
    }
    // Halves away from zero, as the display format rounds.
    const double whole = std::round(std::fabs(value));
    // A fixed, whole-number double needs at most 309 digits, so 400 bytes always suffice.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
    const std::string grouped =
        GroupDigits(std::string_view(buffer, result.ptr - buffer), thousandsMark);
    // A value that rounds to 0, such as -0.4, shows as "0" without parentheses; -1234.5 rounds to
    // 1235 and is wrapped in parentheses.
    if (value < 0 && whole != 0) {
        return "(" + grouped + ")";
    }
    return grouped;
}

std::string ScreenshotFileStem(const std::string& screenShotsPath, const std::string& frameText,
                               const std::string& timestamp, const std::string& suffix) {
    // No separator is inserted after the folder, so screenShotsPath must already end with one.
    return screenShotsPath + "frame" + frameText + "_" + timestamp + suffix;
}

DescriptionValues DescriptionOf(const ResultOptions& options, const ScreenshotMoment& moment) {
    DescriptionValues values;
    values.sizeText = moment.sizeText;
    values.frameText = moment.frameText;
    values.rendererTitle = options.rendererTitle;
    values.demoName = moment.demoName;
    values.mode = options.mode;
    values.qualityLevel = options.qualityLevel;
    values.aaText = options.aaText;
    values.afText = options.afText;
    values.multiGpu = options.multiGpu;
    values.boost = options.boost;
    values.customConfig = options.customConfigUsed;
    values.note = moment.note;
    return values;
}

std::vector<std::string> WriteScreenshotDescription(const DescriptionValues& v) {
    std::vector<std::string> lines = {
        "Resolution: " + v.sizeText,
        "Frame: " + v.frameText,
        "Renderer: " + v.rendererTitle,
        // A custom demo's name already carries ".tmd"; it then stands twice.
        "Demo: " + v.demoName + ".tmd",
    };
    // The quality, renderer mode, filtering, multi-GPU and boost lines appear only for a Vga run;
    // other modes get just the common lines.
    if (v.mode == BenchMode::Vga) {
        const std::string_view quality = QualityName(v.qualityLevel);
        // An unknown quality level gives an empty name, and the line is then left out.
        if (!quality.empty()) {
            lines.push_back("Quality: " + std::string(quality));
        }
        lines.push_back("Renderer mode: " + v.rendererTitle);
        lines.push_back("Antialising: " + v.aaText);
        lines.push_back("Filtering: " + v.afText);
        lines.push_back("MultiGPU support: " + EnabledText(v.multiGpu));
        lines.push_back("Boost renderer: " + EnabledText(v.boost));
    }
    // Reflects whether the custom file was used, as DescriptionOf takes it from customConfigUsed,
    // not whether it was asked for.
    lines.push_back(std::string("Use Custom Config File: ") + (v.customConfig ? "Yes" : "No"));
    if (!v.note.empty()) {
        lines.push_back("Note: " + v.note);
    }
    return lines;
}

}  // namespace fw
