#pragma once
// The names a plan entry may set: the settings key's own value names of every
// option of a run, with the values each takes, and two names of the plan's
// own ("Mode", "Level") for what the window asks without storing it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/option_catalogue.h"

namespace fw {

// A plan sets an option by its row of the catalogue.
using PlanOption = OptionRow;

// The option of that name, found without regard to case; none for any other.
const PlanOption* FindPlanOption(std::string_view name);

// The settings value names of every option of a run, in the settings key's
// spelling: the names a plan may set, and "SkipFirstRun", which follows
// "RunNumber".
std::vector<std::string_view> StoredRunOptionNames();

// Why a value of the settings key that is no option of a run cannot be set by
// a plan; none when the name is not such a value.
std::optional<std::string> RefusedSettingReason(std::string_view name);

inline constexpr std::size_t kNoteMaxCharacters = 50;

// The game's levels a custom demo can play on, as the level list names them.
inline constexpr std::string_view kLevelNames[] = {"Ascension", "Core",   "Fleet",  "Harbor",
                                                   "Ice",       "Island", "Mine",   "Rescue",
                                                   "Sphere",    "Tank",   "Village"};

}  // namespace fw
