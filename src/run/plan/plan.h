#pragma once
// A benchmark plan that has passed its check: its entries in file order, each
// with the option values it names.
#include <map>
#include <string>
#include <vector>

#include "bench/run_state.h"
#include "run/plan/ini_reader.h"

namespace fw {

// Settings value name -> stored text, as the settings key holds them.
using SettingsValues = std::map<std::string, std::string>;

struct PlanEntry {
    std::string name;  // the section's name
    int line = 0;      // of the "[section]" line
    BenchMode mode = BenchMode::Vga;
    std::string level;  // the custom demo's level; empty when the entry names none
    // "Share=1": the entry's result goes to the results hub when it finished.
    bool share = false;
    // The settings values the entry names, in file order, with the names
    // spelled as in the settings key. "Mode" and "Level" are not among them.
    std::vector<IniValue> values;
};

struct Plan {
    std::string file;
    std::string textHash;  // SHA-256 of the file's bytes: the journal's tie to this text
    std::vector<PlanEntry> entries;
};

// The entry's values over the stored ones, with what the window derives from a
// changed control: a run count sets the skip-first box ("0" for one run, "1"
// for more), and the custom demo clears the screenshot box. The stored values
// themselves are never changed by a plan.
SettingsValues ApplyPlanEntry(const SettingsValues& stored, const PlanEntry& entry);

}  // namespace fw
