// listtiming [folder] [results] [rounds]: how long the "Compare results..."
// window takes to build its list (CompareForm::FormActivate: the folder's
// file names, then each result file read up to the parts the list shows)
// over a results folder of `results` saved results, read through the real
// Windows file service. Each saved result is its JSON, CSV and report, as a
// finished run leaves them. Prints every round and the median.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "app/form_compare.h"
#include "common/text.h"
#include "fakes/fake_platform.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/gdi_canvas.h"
#include "results/report.h"
#include "results/result_file.h"

namespace {

const char* const kTags[] = {"800", "1024", "1280", "1600", "hdtv2"};

// A graphics-card run over five resolutions of five runs each, the `index`th
// of the folder: its start time moves on by one minute per result.
fw::ResultRecord SavedResult(int index) {
    fw::ResultRecord r;
    const int minutes = index;
    const int day = 1 + (minutes / (60 * 24)) % 28;
    const int hour = (minutes / 60) % 24;
    const int minute = minutes % 60;
    char timestamp[32];
    std::snprintf(timestamp, sizeof timestamp, "%02d%02d05__%02d_12_2026", hour, minute, day);
    r.programVersion = "1.0.0.0";
    r.timestamp = timestamp;
    r.started = fw::DateTime{2026, 12, day, hour, minute, 5};
    r.ended = fw::DateTime{2026, 12, day, hour, minute, 55};
    r.system = fw::SystemFacts{"Microsoft Windows XP Professional", "2048 MB",
                               "Intel(R) Core(TM)2 Duo CPU E8400 @ 3.00GHz", "3000",
                               "NVIDIA GeForce 8800 GT - 512 MB"};
    fw::ResultOptions& o = r.options;
    o.mode = fw::BenchMode::Vga;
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
    o.note = "timing";
    for (const char* tag : kTags) {
        std::vector<fw::PlayedRun> runs;
        for (int i = 1; i <= 5; ++i) {
            const double average = 40.0 + index % 7 + i * 0.37;
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", average);
            runs.push_back(
                fw::PlayedRun{i, i == 1, fw::LogValue{"20.91", 20.91, 21},
                              fw::LogValue{text, average, static_cast<int>(average + 0.5)},
                              fw::LogValue{"60.5", 60.5, 60}});
        }
        r.resolutions.push_back(fw::MakeResolutionResult(tag, "", "", std::move(runs)));
    }
    return r;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::string folder = argc > 1 ? fw::Cp1252FromWide(argv[1]) + "\\" : std::string(".\\");
    const int results =
        argc > 2 ? std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))) : 1000;
    const int rounds =
        argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 15;
    fw::win32::Win32FileSystem files;
    if (!files.CreateFolders(folder)) {
        std::fprintf(stderr, "the folder %s cannot be made\n", folder.c_str());
        return 1;
    }
    // Written once; a folder left from an earlier call is reused as it is.
    for (int index = 0; index < results; ++index) {
        const fw::ResultRecord record = SavedResult(index);
        const std::string json = folder + fw::ResultJsonFileName(record.timestamp);
        if (files.FileExists(json)) {
            continue;
        }
        if (!files.WriteFileAtomic(json, fw::ResultJson(record)) ||
            !files.WriteFileAtomic(folder + fw::ResultCsvFileName(record.timestamp),
                                   fw::ResultCsv(record)) ||
            !files.WriteFileAtomic(folder + fw::ReportFileName(record.timestamp),
                                   std::string(2500, 'r'))) {
            std::fprintf(stderr, "result %d cannot be written\n", index + 1);
            return 1;
        }
    }
    // The list touches only the file service; the other services are idle stand-ins.
    fw::testing::FakePlatform idle;
    fw::Platform platform{idle.registry,  files,       idle.os,     idle.displayModes,
                          idle.dialogs,   idle.clock,  idle.locale, idle.shell,
                          idle.processes, idle.system, idle.random};
    fw::win32::GdiSurfaceFactory surfaces;
    fw::CompareForm form(platform, surfaces, [&] { return folder; });
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto started = std::chrono::steady_clock::now();
        form.FormActivate();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        if (static_cast<int>(form.ResultList.size()) != results) {
            std::fprintf(stderr, "round %d: %zu results listed, %d expected\n", round + 1,
                         form.ResultList.size(), results);
            return 1;
        }
        times.push_back(ms);
        std::printf("round %d: %.1f ms\n", round + 1, ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("list of %d results, median of %d: %.1f ms\n", results, rounds,
                times[times.size() / 2]);
    return 0;
}
