#pragma once
// The names a plan entry may set: the settings key's own value names of every
// option of a run, with the values each takes, and two names of the plan's
// own ("Mode", "Level") for what the window asks without storing it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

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

struct PlanOption {
    std::string_view name;  // spelled as in the settings key
    PlanValueKind kind;
    int minimum = 0;
    int maximum = 0;
    int row = -1;        // Resolution: the catalogue position
    bool stored = true;  // false for the plan's own names
};

// The plan's own names: the entry's benchmark mode ("VGA" or "CPU") and the
// level of its custom demo.
inline constexpr const char* kPlanModeName = "Mode";
inline constexpr const char* kPlanLevelName = "Level";
// "Share=1": the entry's result is sent to the results hub the sharing
// settings name (or waits in the outbox).
inline constexpr const char* kPlanShareName = "Share";

// The option of that name, found without regard to case; none for any other.
const PlanOption* FindPlanOption(std::string_view name);

// The settings value names of every option of a run, in the settings key's
// spelling: the names a plan may set, and "SkipFirstRun", which follows
// "RunNumber".
std::vector<std::string_view> StoredRunOptionNames();

// Why a value of the settings key that is no option of a run cannot be set by
// a plan; none when the name is not such a value.
std::optional<std::string> RefusedSettingReason(std::string_view name);

// The largest screenshot frame the demo allows: built-in 2000, core 2157.
inline constexpr int kBuiltInDemoLastFrame = 2000;
inline constexpr int kCoreDemoLastFrame = 2157;
inline constexpr std::size_t kNoteMaxCharacters = 50;

// The game's levels a custom demo can play on, as the level list names them.
inline constexpr std::string_view kLevelNames[] = {"Ascension", "Core",   "Fleet",  "Harbor",
                                                   "Ice",       "Island", "Mine",   "Rescue",
                                                   "Sphere",    "Tank",   "Village"};

}  // namespace fw
