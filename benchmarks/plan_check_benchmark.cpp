/*
 * Times CheckPlan on a generated 100-entry plan with CRLF line ends. It checks the plan against
 * stored settings, a list of display modes and file and folder lookups that always answer yes, so
 * no disk is touched. Every pass must succeed: a failed check stops the run with its formatted
 * problems.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "run/plan/plan_check.h"

namespace fw {
namespace {

// A 100-entry plan as a user writes one: a comment block, then entries that
// each set resolutions, quality, filters, demo, runs and a note.
std::string HundredEntryPlan() {
    std::string plan = "; overnight comparison\r\n; 100 entries\r\n\r\n";
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(i);
        plan += "[Entry " + n + "]\r\n";
        // Every tenth entry (i = 9, 19, ..., 99) is a CPU entry; the rest are VGA.
        plan += "Mode=" + std::string(i % 10 == 9 ? "CPU" : "VGA") + "\r\n";
        // 800 alternates between 0 and 1, and std::to_string of the bool turns 1280 on for every
        // third entry (i = 0, 3, 6, ...).
        plan += "800=" + std::to_string(i % 2) +
                "\r\n1024=1\r\n1280=" + std::to_string(i % 3 == 0) + "\r\nhdw2=1\r\n";
        plan += "Quality=" + std::to_string(i % 4 + 1) + "\r\n";
        plan +=
            "AALevel=" + std::to_string(i % 8) + "\r\nAFLevel=" + std::to_string(i % 6) + "\r\n";
        plan += "Renderer=" + std::to_string(i % 2 + 1) + "\r\n";
        plan += "Demo=" + std::to_string(i % 2 + 1) + "\r\nDemoCPU=2\r\n";
        plan += "RunNumber=" + std::to_string(i % 5 + 1) + "\r\nRunNumberCPU=3\r\n";
        // Frame grows by 15 per entry, from 100 for entry 0 up to 1585 for entry 99.
        plan += "ScreenShot=1\r\nFrame=" + std::to_string(100 + i * 15) + "\r\n";
        plan += "Note=\"Entry " + n + " of the night run\"\r\n\r\n";
    }
    return plan;
}

void BM_CheckHundredEntryPlan(benchmark::State& state) {
    const std::string plan = HundredEntryPlan();
    PlanCheckInput input;
    input.file = "night.ini";
    input.stored = {{"1024", "1"},          {"Demo", "1"},
                    {"Quality", "2"},       {"RunNumber", "2"},
                    {"SkipFirstRun", "1"},  {"DemoCPU", "1"},
                    {"Frame", "1000"},      {"ResultPath", "C:\\Framewright\\Benchmark\\"},
                    {"Note", "stored note"}};
    input.displayModes = {"640 x 480",   "800 x 600",   "1024 x 768",  "1152 x 864",
                          "1280 x 720",  "1280 x 800",  "1280 x 960",  "1280 x 1024",
                          "1360 x 768",  "1366 x 768",  "1440 x 900",  "1600 x 900",
                          "1600 x 1200", "1680 x 1050", "1920 x 1080", "1920 x 1200"};
    // Every path is reported present, so the timing includes no disk access and no missing-file
    // problem is raised.
    input.fileExists = [](const std::string&) { return true; };
    input.folderExists = [](const std::string&) { return true; };
    for (auto _ : state) {
        PlanCheckResult result = CheckPlan(plan, input);
        // A plan that fails would time the error path instead, so the run is marked failed and
        // stopped rather than reported.
        if (!result.Ok()) {
            state.SkipWithError(FormatProblems(result.problems).c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    // Throughput is plan bytes times iterations; after an error break it counts only the
    // iterations done.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plan.size()));
}
BENCHMARK(BM_CheckHundredEntryPlan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fw
