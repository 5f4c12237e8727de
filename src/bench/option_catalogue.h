#pragma once
// The options of a run, one row each: where the settings key stores it, what
// an absent value stands for, which values a plan may give it, how the result
// files and the comparison name it and how it reaches the game. The plan's
// check, the reading of the stored values, the result files' options and the
// comparison's settings all go through these rows.
#include <span>
#include <string_view>

#include "bench/run_options.h"

namespace fw {

// What a plan may set an option to.
enum class PlanValueKind {
    Flag,        // "0" or "1"
    Resolution,  // a flag of one of the eight fixed resolution rows
    Number,      // a decimal number from minimum to maximum, as stored (no sign, no leading 0)
    Frame,       // a screenshot frame; its range follows the demo
    Size,        // custom width or height in pixels, "0" for none
    Note,        // free text, at most 50 characters
    DemoFile,    // an existing demo file, or empty
    ConfigFile,  // an existing configuration file, or empty
    Folder,      // an existing folder
    Level,       // the custom demo's level, one of the game's level names
    Mode,        // "VGA" or "CPU"
};

// How an option's value stands in the result: which member holds it.
enum class OptionShape {
    None,   // not in the result
    Flag,   // bool member: true or false
    Whole,  // int member: a whole number
    Text,   // std::string member: text
    Mode,   // the benchmark mode: "vga", "cpu" or "none"
    Rows,   // the eight resolution rows: a list of eight flags
    Lines,  // the custom configuration's lines: a list of texts, or null
};

// How the comparison shows an option's value.
enum class ShownAs {
    Text,          // the text as it stands
    Number,        // the whole number
    Enabled,       // "Enabled" or "Disabled"
    Quality,       // the quality level's name
    Frame,         // "At frame N" while the screenshot is on, else "Disabled"
    CustomConfig,  // "No", or "Yes:" and the configuration's lines
};

// The way an option reaches the game.
enum class GameRoute {
    None,         // it only shapes the run or the result
    CommandLine,  // a switch or console variable on the game's command line
    GameConfig,   // a line of game.cfg
    Autoexec,     // the autoexec.cfg the run writes
    ExeName,      // the random name of the game executable
    DemoFiles,    // which demo is played, on which level
    Resolutions,  // which sizes are played
    Repetitions,  // how often each size is played
    Report,       // only the report and the result files name it
};

// The plan's own names for what the window asks without storing: the entry's
// benchmark mode ("VGA" or "CPU") and the level of its custom demo; and
// "Share" ("1": the entry's result goes to the results hub), which is no
// option of the run and no part of its result.
inline constexpr const char* kPlanModeName = "Mode";
inline constexpr const char* kPlanLevelName = "Level";
inline constexpr const char* kPlanShareName = "Share";

// The largest screenshot frame the demo allows: built-in 2000, core 2157.
inline constexpr int kBuiltInDemoLastFrame = 2000;
inline constexpr int kCoreDemoLastFrame = 2157;

struct OptionRow {
    std::string_view setting = {};   // the settings key's value name; empty: not stored
    std::string_view planName = {};  // the name a plan sets it by; empty: a plan cannot
    PlanValueKind kind = PlanValueKind::Flag;
    int minimum = 0;
    int maximum = 0;
    int row = -1;  // Resolution: the catalogue position
    // The stored text an absent value stands for.
    std::string_view absentValue = {};
    // The result files' key and the member that holds the value.
    std::string_view jsonKey = {};
    OptionShape shape = OptionShape::None;
    bool ResultOptions::*flag = nullptr;
    int ResultOptions::*whole = nullptr;
    std::string ResultOptions::*text = nullptr;
    // The comparison's name for the setting ("" when it does not compare it),
    // its place in the comparison's list, how it is shown there, whether a
    // difference changes what the game draws, and whether only a
    // graphics-card run has it.
    std::string_view caption = {};
    int comparisonPlace = 0;
    ShownAs shownAs = ShownAs::Text;
    bool changesWorkload = false;
    bool graphicsCardOnly = false;
    GameRoute route = GameRoute::None;
};

// Every row, in the order the result files hold the options.
std::span<const OptionRow> OptionCatalogue();

// The row a plan sets by that name, found without regard to case; none for
// any other name.
const OptionRow* FindOptionByPlanName(std::string_view name);

}  // namespace fw
