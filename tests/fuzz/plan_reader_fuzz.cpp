// libFuzzer target over the plan file's reader and check: the bytes of a plan
// file as a user might save them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/text.h"
#include "run/plan/plan_check.h"
#include "run/plan/plan_options.h"
#include "run/plan/plan_text.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    fw::PlanCheckInput input;
    input.file = "fuzz.ini";
    // Stored settings the plan's entries are applied over; ApplyPlanEntry must keep all four of
    // them.
    input.stored = {{"1024", "1"}, {"Demo", "1"}, {"DemoCPU", "2"}, {"Frame", "1,500"}};
    input.displayModes = {"800 x 600", "1024 x 768", "1920 x 1080", "1366 x 768"};
    // Tied to the parity of the input's size so that inputs reach both the available and the
    // unavailable case.
    input.directX10Available = size % 2 == 0;
    // Both existence tests depend only on the path text, so one input always gets the same answers
    // while different paths get both yes and no.
    input.fileExists = [](const std::string& path) { return path.size() % 3 == 0; };
    input.folderExists = [](const std::string& path) { return !path.empty() && path[0] == 'C'; };
    const fw::PlanCheckResult result = fw::CheckPlan(bytes, input);

    const fw::DecodedPlanText decoded = fw::DecodePlanText(bytes);
    // The count of decoded lines; when decoding reports a problem it is zero and the line checks
    // against it are skipped.
    const std::size_t lines = decoded.problem ? 0 : fw::SplitLines(decoded.text).size();
    // Entries exist exactly when Ok() holds: a fault must leave no runnable entries, and a
    // faultless plan must have at least one.
    Check(result.Ok() != result.plan.entries.empty(), "a plan runs exactly when it has no fault");
    for (const fw::PlanProblem& problem : result.problems) {
        Check(!problem.message.empty(), "a problem without a message");
        Check(problem.line >= 0, "a negative line");
        // A problem's line may be zero but never past the last line, e.g. at most 10 for a
        // ten-line file.
        Check(decoded.problem || static_cast<std::size_t>(problem.line) <= lines,
              "a problem beyond the last line");
        Check(!fw::FormatProblem(problem).empty(), "an empty problem text");
    }
    for (const fw::PlanEntry& entry : result.plan.entries) {
        Check(entry.line >= 1 && static_cast<std::size_t>(entry.line) <= lines,
              "an entry outside the file");
        for (const fw::IniValue& value : entry.values) {
            const fw::PlanOption* option = fw::FindPlanOption(value.name);
            // Each accepted value must map back to a known option under the identical name and
            // carry a non-empty setting.
            Check(option && option->planName == value.name && !option->setting.empty(),
                  "an accepted value that is no stored option, or misspelt");
            // A value always comes from a line below its section header.
            Check(value.line > entry.line, "a value above its section");
        }
        const fw::SettingsValues values = fw::ApplyPlanEntry(input.stored, entry);
        // Applying an entry may add or overwrite settings but must leave at least as many as were
        // stored.
        Check(values.size() >= input.stored.size(), "applying an entry lost a stored value");
    }
    return 0;
}
