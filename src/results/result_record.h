#pragma once
// Everything one finished run measured, in one value: the facts of the report
// (program version, times, the machine, every option of the run) and per
// resolution every repetition the game played with its repeat statistics.
// It is what the result files hold and what comparisons read.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/run_options.h"
#include "platform/clock.h"
#include "results/demo_log.h"
#include "results/run_statistics.h"
#include "sysinfo/system_facts.h"

namespace fw {

struct ResolutionResult {
    std::string tag;       // the run tag: "800" .. "hdtv3" or "custom"
    std::string sizeText;  // width " x " height, for example "1024 x 768"
    std::vector<PlayedRun> runs;
    // Over the averages of the counted runs.
    RunStatistics statistics;
};

// A resolution's result from the runs its demo log gave; empty size text for a
// tag that names no resolution.
ResolutionResult MakeResolutionResult(std::string_view tag, const std::string& customWidth,
                                      const std::string& customHeight, std::vector<PlayedRun> runs);

// The average of every counted run that has one, in playing order.
std::vector<double> CountedAverages(std::span<const PlayedRun> runs);

inline constexpr int kResultFormatVersion = 1;

struct ResultRecord {
    int formatVersion = kResultFormatVersion;
    // The result's own random identifier, lower-case UUID text; empty for a
    // file written before results had one, or when the system gave no random
    // bytes.
    std::string resultId;
    std::string programVersion;
    // The run's name for its report: "hhmmss__dd_mm_yyyy".
    std::string timestamp;
    DateTime started;
    DateTime ended;
    // The game library's version as discovery normalised it ("1.1.1.6156"),
    // and the width of the game executable the run started: "32" (Bin32),
    // "64" (Bin64); both empty when unknown.
    std::string gameVersion;
    std::string gameBitness;
    SystemFacts system;
    // What the display adapter's driver records as its version; empty when unknown.
    std::string graphicsDriverVersion;
    ResultOptions options;
    std::vector<ResolutionResult> resolutions;  // in the order they were played
};

}  // namespace fw
