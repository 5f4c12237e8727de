/*
 * Turns plan problems into text, leaving out the section when it is empty and the line when it is
 * not positive.
 */
#include "run/plan/plan_problem.h"

namespace fw {

std::string FormatProblem(const PlanProblem& problem) {
    std::string text = problem.file;
    if (!problem.section.empty()) {
        text += ", [" + problem.section + "]";
    }
    if (problem.line > 0) {
        text += ", line " + std::to_string(problem.line);
    }
    return text + ": " + problem.message;
}

std::string FormatProblems(const std::vector<PlanProblem>& problems) {
    std::string text;
    for (const PlanProblem& problem : problems) {
        text += FormatProblem(problem) + "\r\n";
    }
    return text;
}

}  // namespace fw
