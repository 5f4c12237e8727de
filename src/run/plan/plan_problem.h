#pragma once
// A fault found in a plan file, told with the place where it stands.
#include <string>
#include <vector>

namespace fw {

struct PlanProblem {
    std::string file;     // the plan's file name as the user gave it
    std::string section;  // the entry's name; empty outside any entry
    int line = 0;         // one-based; 0 for the file as a whole
    std::string message;
};

// "night.ini, [High 1080p], line 12: The value ..." (parts that are unknown
// are left out).
std::string FormatProblem(const PlanProblem& problem);

// Every problem on its own line, CR LF after each.
std::string FormatProblems(const std::vector<PlanProblem>& problems);

}  // namespace fw
