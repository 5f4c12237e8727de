// exporttiming [folder] [rounds]: how long the end of a five-resolution run
// takes to save its results through the real Windows parts (GDI chart,
// libjpeg, the file service) without the one-second wait the export makes
// before converting the chart. Prints every round and the median.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/resolution_catalogue.h"
#include "common/text.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/gdi_canvas.h"
#include "results/chart.h"
#include "results/chart_export.h"
#include "results/report.h"

namespace {

// The export's clock: the one-second wait is left out, as it is idle time.
class NoWaitClock : public fw::Clock {
public:
    // A fixed time means every round produces the same names and overwrites the previous round's
    // files.
    fw::DateTime Now() override { return {2026, 12, 11, 14, 30, 5}; }
    // Doing nothing here leaves the export's one-second wait out of the measurement.
    void Sleep(int) override {}
    void ProcessMessages() override {}
    std::string DateTimeText(const fw::DateTime&) override { return "11.12.2026 14:30:05"; }
    // Only Ticks reads the real system clock.
    std::uint32_t Ticks() override { return ::GetTickCount(); }
};

// Builds the lines a real run would save: the header, then one heading and five result lines for
// each resolution.
std::vector<std::string> SampleReport(const std::vector<fw::ResolutionEntry>& entries) {
    fw::ReportHeaderValues values;
    values.programVersion = "1.0.0.0";
    values.startTime = "11.12.2026 14:30:05";
    values.note = "timing";
    values.modeTitle = "VGA";
    values.demoTitle = "Benchmark GPU";
    values.qualityLevel = 3;
    values.rendererTitle = "DirectX 10";
    values.aaText = "No AA";
    values.afText = "16x";
    std::vector<std::string> lines = fw::ReportHeaderLines(values);
    for (const fw::ResolutionEntry& entry : entries) {
        lines.push_back(fw::ResolutionHeading(entry.RunTag, "", ""));
        for (int run = 1; run <= 5; ++run) {
            // For example, run 3 gives the scores 4015, 4711 and 5123.
            lines.push_back(fw::ResultLine(run, fw::RunScores{4012 + run, 4711, 5123}));
        }
    }
    return lines;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::string folder = argc > 1 ? fw::Cp1252FromWide(argv[1]) + "\\" : std::string(".\\");
    // The count is at least 1, so the median below always has an element; "0" or text that is not
    // a number gives 1, and the default is 15.
    const int rounds =
        argc > 2 ? std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))) : 15;
    std::vector<fw::ResolutionEntry> entries;
    // Five catalogue positions, matching the five-resolution run being timed.
    for (int position : {0, 1, 2, 3, 7}) {
        entries.push_back(fw::EntryAt(position));
    }
    fw::win32::Win32FileSystem files;
    fw::win32::GdiSurfaceFactory surfaces;
    NoWaitClock clock;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // Building the chart, exporting it and writing the report all fall inside the timed span.
        const auto started = std::chrono::steady_clock::now();
        fw::ResultsChart chart;
        chart.ClearChart();
        chart.SetChartDemo("Benchmark GPU");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Each resolution gets distinct values; for i = 4 they are 36, 50 and 64.
            chart.AddChartPoints(entries[i].SizeText, 40 - static_cast<int>(i), 50,
                                 60 + static_cast<int>(i));
        }
        // Matches the time NoWaitClock::Now returns.
        const std::string timestamp = "143005__11_12_2026";
        const bool image = fw::ExportChartImage(chart, static_cast<int>(entries.size()), folder,
                                                folder, timestamp, surfaces, files, clock);
        std::vector<std::string> lines = SampleReport(entries);
        lines.push_back(fw::ChartImageLine(fw::ChartImageName(timestamp)));
        for (const std::string& line : fw::ReportFooterLines()) {
            lines.push_back(line);
        }
        // The report is joined with CR LF line ends and written as one atomic file.
        const bool report =
            files.WriteFileAtomic(folder + fw::ReportFileName(timestamp), fw::JoinCrLf(lines));
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        // The first failure ends the program and names whether the chart or the report failed.
        if (!image || !report) {
            std::fprintf(stderr, "round %d: the %s could not be written\n", round + 1,
                         image ? "report" : "chart");
            return 1;
        }
        times.push_back(ms);
        std::printf("round %d: %.1f ms\n", round + 1, ms);
    }
    // After sorting, index size/2 is the middle value: index 7 for 15 rounds, and the upper of the
    // two middle values for an even count.
    std::sort(times.begin(), times.end());
    std::printf("report and chart export without the wait, median of %d: %.1f ms\n", rounds,
                times[times.size() / 2]);
    return 0;
}
