#pragma once
// Checks a whole plan file before any entry runs: every fault is told with
// file, section and line, and a plan with any fault runs nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/plan/plan.h"
#include "run/plan/plan_problem.h"

namespace fw {

struct PlanCheckInput {
    std::string file;  // the plan's name in the problems
    SettingsValues stored;
    // The primary display's modes as "W x H" texts.
    std::vector<std::string> displayModes;
    bool directX10Available = true;
    // The mode of entries without "Mode": the command line's /vga or /cpu.
    BenchMode defaultMode = BenchMode::Vga;
    std::function<bool(const std::string&)> fileExists;
    std::function<bool(const std::string&)> folderExists;
};

struct PlanCheckResult {
    Plan plan;
    std::vector<PlanProblem> problems;
    bool Ok() const { return problems.empty(); }
};

// Reads and checks the plan file's bytes. Values are checked one by one
// against their option; then each entry as it would run (its values over the
// stored ones): a resolution, a demo with all it needs, the screenshot frame in
// the demo's range, the custom configuration file. A fault that comes from the
// entry is told at the entry's line that causes it; one that no line of the
// entry causes is told at the section's line.
PlanCheckResult CheckPlan(std::string_view bytes, const PlanCheckInput& input);

}  // namespace fw
