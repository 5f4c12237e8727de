/*
 * Writes the run's own steps to the trace. The banner with the version and the install paths comes
 * first. After it come sections under fixed titles for the autoexec text, the game's command line
 * and each end of a game process.
 */
#include "run/run_trace.h"

namespace fw {
namespace {

// The trace's sections of the run's own steps.
constexpr std::string_view kVgaConfigTitle = "Config options - VGA Ulta";
constexpr std::string_view kCpuConfigTitle = "Config options - CPU";
constexpr std::string_view kStartOptionsTitle = "Start options";
constexpr std::string_view kProcessEndTitle = "Terminate Process Information";

}  // namespace

void TraceRunBanner(TraceLog& trace, const std::string& versionText, const GameInstall& install) {
    // The version line sits between two rows of kBannerRowLength asterisks, written with Add so
    // that no section head's empty line comes before it.
    const std::string row(kBannerRowLength, '*');
    trace.Add(row);
    trace.Add("Framewright v" + versionText);
    trace.Add(row);
    trace.Add("CVarGroupsPath: " + install.CVarGroupsPath);
    trace.Add("CrysisConfigPath: " + install.CrysisConfigPath);
    trace.Add("CFGPath: " + install.CFGPath);
    trace.Add("DemoPath: " + install.DemoPath);
    trace.Add("ScreenShotsPath: " + install.ScreenShotsPath);
}

void TraceAutoexecText(TraceLog& trace, BenchMode mode, std::string_view autoexecText) {
    // A run with mode None writes no autoexec section at all.
    if (mode == BenchMode::None) {
        return;
    }
    trace.Head(mode == BenchMode::Vga ? kVgaConfigTitle : kCpuConfigTitle);
    trace.AddText(autoexecText);
}

void TraceStartOptions(TraceLog& trace, const std::string& commandLine) {
    trace.Head(kStartOptionsTitle);
    trace.Add(commandLine);
}

// The counts are written as given: totalCount is the number of resolutions, and doneCount is how
// many have been done.
void TraceProcessEnd(TraceLog& trace, const std::string& runTag, int totalCount, int doneCount) {
    trace.Head(kProcessEndTitle);
    trace.Add("Resolution: " + runTag);
    trace.Add("Total resolution: " + std::to_string(totalCount));
    trace.Add("Current Resolution: " + std::to_string(doneCount));
}

}  // namespace fw
