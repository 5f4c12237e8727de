#pragma once
// The INI form of a benchmark plan: "[section]" lines open entries, each
// "name=value" line belongs to the entry above it. Whole lines starting with
// ";" or "#" are comments; blank lines are skipped. Names, values and section
// names have spaces and tabs trimmed; a value in double quotes keeps the
// spaces inside them. A ";" after a value is part of the value (a note or a
// path may hold one).
#include <string>
#include <string_view>
#include <vector>

#include "run/plan/plan_problem.h"

namespace fw {

struct IniValue {
    std::string name;
    std::string value;
    int line = 0;
};

struct IniSection {
    std::string name;
    int line = 0;
    std::vector<IniValue> values;
};

struct IniReadResult {
    std::vector<IniSection> sections;
    std::vector<PlanProblem> problems;
};

// Reads Windows-1252 text with CR LF, LF or CR line ends. Every line that is
// not understood is a problem; duplicate section names and duplicate names in
// one section (both without regard to case) are problems at the second one.
// `file` only names the file in the problems.
IniReadResult ReadIni(std::string_view text, const std::string& file);

}  // namespace fw
