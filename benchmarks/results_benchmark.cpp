/*
 * Times the result-file pipeline on generated graphics-card runs. It covers writing a record as
 * JSON and CSV, reading that JSON back, and listing a thousand-result folder served from memory.
 * It also times reading, comparing and charting ten results. FiveByFive builds every record, and
 * its seed varies only the start second and the frame-rate averages, so records differ while
 * keeping one shape. Each read benchmark takes its input from ResultJson, so reading is measured
 * on exactly what writing produces.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "results/comparison.h"
#include "results/comparison_page.h"
#include "results/result_file.h"
#include "results/result_listing.h"

namespace fw {
namespace {

const char* const kTags[] = {"800", "1024", "1280", "1600", "hdtv2"};

// A graphics-card run over five resolutions with five repetitions each (the
// first skipped), every option filled as a real run fills it.
ResultRecord FiveByFive(int seed) {
    ResultRecord r;
    r.programVersion = "1.0.0.0";
    r.timestamp = "143005__09_12_2008";
    // seed % 60 keeps the start second within 0..59 for any seed.
    r.started = DateTime{2008, 12, 9, 14, 30, seed % 60};
    r.ended = DateTime{2008, 12, 9, 14, 55, 0};
    r.system = SystemFacts{"Microsoft Windows XP Professional", "2048 MB",
                           "Intel(R) Core(TM)2 Duo CPU E8400 @ 3.00GHz", "3000",
                           "NVIDIA GeForce 8800 GT - 512 MB"};
    ResultOptions& o = r.options;
    o.mode = BenchMode::Vga;
    o.modeTitle = "VGA benchmark";
    o.rows = {true, true, true, true, false, false, true, false};
    o.qualityLevel = 3;
    o.markedQuality = 3;
    o.aaItem = 2;
    o.afItem = 3;
    o.aaText = "2x";
    o.afText = "8x";
    o.renderer = "2";
    o.rendererTitle = "DirectX 10";
    o.demoItem = 0;
    o.demoTitle = "Crytek Built-in";
    o.runsVga = 5;
    o.runCount = 5;
    o.note = "after the driver update";
    for (const char* tag : kTags) {
        std::vector<PlayedRun> runs;
        for (int i = 1; i <= 5; ++i) {
            // Averages rise by 0.37 per run from 40 + seed % 7: seed 1 gives 41.37, 41.74, 42.11,
            // 42.48 and 42.85.
            const double average = 40.0 + seed % 7 + i * 0.37;
            char text[32];
            // The text holds two decimals; the whole number beside it is rounded half up, so 41.74
            // becomes 42.
            std::snprintf(text, sizeof text, "%.2f", average);
            // `i == 1` is true only for run 1, the repetition the comment above names as skipped.
            runs.push_back(PlayedRun{i, i == 1, LogValue{"20.91", 20.91, 21},
                                     LogValue{text, average, static_cast<int>(average + 0.5)},
                                     LogValue{"60.5", 60.5, 60}});
        }
        // One resolution result per tag in kTags, five in all, each owning its five runs.
        r.resolutions.push_back(MakeResolutionResult(tag, "", "", std::move(runs)));
    }
    return r;
}

void BM_WriteResultFiveByFive(benchmark::State& state) {
    const ResultRecord record = FiveByFive(1);
    for (auto _ : state) {
        std::string json = ResultJson(record);
        std::string csv = ResultCsv(record);
        benchmark::DoNotOptimize(json);
        benchmark::DoNotOptimize(csv);
    }
}
BENCHMARK(BM_WriteResultFiveByFive)->Unit(benchmark::kMicrosecond);

void BM_ReadResultFiveByFive(benchmark::State& state) {
    const std::string json = ResultJson(FiveByFive(1));
    for (auto _ : state) {
        ResultReadResult read = ReadResultJson(json, "result.json");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadResultFiveByFive)->Unit(benchmark::kMicrosecond);

// A results folder of 1,000 five-by-five results with their reports and CSVs
// beside them, read from memory: the figure is the listing's own work.
void BM_ListThousandResults(benchmark::State& state) {
    std::map<std::string, std::string> files;
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        char stamp[32];
        // For i = 13 this makes "131331__14_02_2013", in the same form as a record's timestamp.
        std::snprintf(stamp, sizeof stamp, "%02d%02d%02d__%02d_%02d_20%02d", i % 24, i % 60,
                      (i * 7) % 60, i % 28 + 1, i % 12 + 1, i % 20);
        const std::string base = "result_" + std::string(stamp);
        // Only the .json names have text in the map; the .htm, .csv and chart names exist in the
        // name list alone.
        files[base + ".json"] = ResultJson(FiveByFive(i));
        names.push_back(base + ".json");
        names.push_back(base + ".htm");
        names.push_back(base + ".csv");
        names.push_back(base + "chart.jpg");
    }
    // A name that is absent from the map reads as nullopt, as an absent file would.
    const ResultTextReader read = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    for (auto _ : state) {
        // Each iteration lists all 4,000 names afresh from the same map.
        std::vector<ResultListEntry> list = ListResults(names, read);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ListThousandResults)->Unit(benchmark::kMillisecond);

// Ten chosen result files: read, compared, the page's lines and the chart's content.
void BM_CompareTenResults(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < 10; ++i) {
        texts.push_back(ResultJson(FiveByFive(i)));
    }
    for (auto _ : state) {
        std::vector<ResultRecord> records;
        for (const std::string& text : texts) {
            // Parsing is inside the timed loop, and it reads JSON made by ResultJson itself.
            records.push_back(*ReadResultJson(text, "result.json").record);
        }
        const Comparison comparison = CompareResults(records);
        std::vector<std::string> lines = ComparisonPageLines(records, comparison, "chart.jpg");
        // The chart is built from the same comparison for all ten records.
        ResultsChart chart = ComparisonChart(comparison, records.size(), ',');
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_CompareTenResults)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fw
