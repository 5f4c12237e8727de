#pragma once
// Every option one benchmark run uses, taken in one piece when the run is
// asked for: by the window at the click, by a plan entry or by the command
// line. The run reads nothing else of the window but the few values that are
// looked at later on purpose (see RunView).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bench/run_state.h"

namespace fw {

struct RunRequest {
    BenchMode mode = BenchMode::None;
    std::string modeTitle;

    // The eight fixed resolutions, in catalogue order, and the custom size.
    std::array<bool, 8> rows{};
    bool customSize = false;
    std::string customWidth;
    std::string customHeight;

    // The quality the run configures the game for (1..4, 0 none), and the item
    // marked in the quality list (1..4, 0 none), which picks autoexec.cfg.
    int qualityLevel = 0;
    int markedQuality = 0;

    // Anti-aliasing and filtering list items (-1 none) and their texts.
    int aaItem = -1;
    int afItem = -1;
    std::string aaText;
    std::string afText;
    // The stored renderer choice ("1" DirectX 9, "2" DirectX 10), which a
    // graphics-card run decides from, and the renderer shown at the click,
    // which a processor run names.
    std::string renderer;
    std::string rendererTitle = "DirectX 9";
    std::string rendererSwitch = "-DX9";

    // Graphics-card demo item (0 built-in, 1 core, 2 custom, -1 none), the
    // processor demo item (0 ice, 1 island, -1 none), and for the custom demo
    // its file and level ("" when no level is chosen).
    int demoItem = -1;
    int cpuDemoItem = -1;
    std::string customDemoPath;
    std::string levelName;

    // The spin values as they stand; values outside 1..5 play once.
    int runsVga = 1;
    int runsCpu = 1;
    bool skipFirst = false;

    bool multiGpu = false;
    bool boost = false;
    bool randomExe = false;
    // The folder whose Crysis.exe gets the random name.
    std::string exeFolder;
    bool screenshot = false;
    int screenshotFrame = 1;
    std::string note;

    // The custom configuration option: ticked, its file, whether that file
    // exists, and its lines when it could be read.
    bool useCustomConfig = false;
    std::string customConfigPath;
    bool customConfigFound = false;
    std::optional<std::vector<std::string>> customConfigLines;

    // Where the report goes, the program version the report names, and the
    // version text the trace's run banner names.
    std::string resultsFolder;
    std::string programVersion;
    std::string versionReaderText;
    // A finished run opens its report (and the screenshot folder); an
    // unattended one leaves them for later.
    bool openResults = true;

    bool operator==(const RunRequest&) const = default;
};

}  // namespace fw
