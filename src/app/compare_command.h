#pragma once
// /compare FILE FILE...: the comparison page and its chart of the given
// result files, written into the results folder as the window's "Compare
// results..." writes them, for scripts that compare without the window.
#include <string>
#include <vector>

#include "app/command_args.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/locale.h"
#include "platform/os_info.h"
#include "platform/registry.h"

namespace fw {

struct CompareCommandServices {
    Registry& registry;
    FileSystem& files;
    OsInfo& os;
    Clock& clock;
    Locale& locale;
    SurfaceFactory& surfaces;
};

struct CompareCommandOutcome {
    ExitCode exitCode = ExitCode::Finished;
    // What the console shows, one line each: the page's and the chart's
    // paths, or why nothing or not everything was written.
    std::vector<std::string> lines;
};

// The results folder the window uses: the stored "ResultPath" when that folder
// exists, otherwise "Benchmark\" beside the program (made when missing).
std::string CommandResultsFolder(CompareCommandServices& services);
std::string CommandResultsFolder(Registry& registry, FileSystem& files, OsInfo& os);

// Reads every file whole before anything is written. Fewer than two files, a
// file that cannot be read or is no usable result, or results that share no
// resolution: Refused, nothing written. Page and chart written: Finished. A
// page or chart that could not be saved: FilesNotSaved.
CompareCommandOutcome RunCompareCommand(const std::vector<std::string>& filePaths,
                                        CompareCommandServices& services);

}  // namespace fw
