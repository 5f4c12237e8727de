#pragma once
// The options of one benchmark run: what the run request asks for and what
// its result records of it. The options catalogue (bench/option_catalogue.h)
// says for each one where it is stored, how a plan names it and how the result
// files hold it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bench/run_state.h"

namespace fw {

struct RunOptions {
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
    // graphics-card run decides from, and the renderer's name.
    std::string renderer;
    std::string rendererTitle = "DirectX 9";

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
    bool screenshot = false;
    int screenshotFrame = 1;
    std::string note;

    // The custom configuration option: ticked, its file, whether that file
    // exists, and its lines when it could be read.
    bool useCustomConfig = false;
    std::string customConfigPath;
    bool customConfigFound = false;
    std::optional<std::vector<std::string>> customConfigLines;

    friend bool operator==(const RunOptions&, const RunOptions&) = default;
};

// What the run worked out from its request: the texts the report shows and the
// repetitions the game played.
struct RunFacts {
    std::string modeTitle;      // "VGA benchmark" or "CPU benchmark"
    std::string demoTitle;      // the chosen demo's display name
    std::string rendererTitle;  // "DirectX 9" or "DirectX 10"
    int runCount = 1;           // repetitions the game played per resolution, 1..5
    // The custom configuration's lines reached the game.
    bool customConfigUsed = false;
};

// A finished run's options: the request's, with the benchmark and renderer
// titles as the run settled them, and the facts the run added.
struct ResultOptions : RunOptions {
    std::string demoTitle;
    int runCount = 1;
    bool customConfigUsed = false;

    friend bool operator==(const ResultOptions&, const ResultOptions&) = default;
};

}  // namespace fw
