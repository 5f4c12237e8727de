/*
 * Answers a plan's questions about names: which catalogue row a name sets, which settings values a
 * run stores, and why four settings values cannot be set by a plan.
 */
#include "run/plan/plan_options.h"

#include "common/text.h"
#include "settings/setting_names.h"

namespace fw {

namespace {

struct Refused {
    std::string_view name;
    std::string_view reason;
};

// Searched without regard to case, first match first; a name that is not listed here gets no
// reason.
constexpr Refused kRefused[] = {
    {setting::kGameFolder, "the game's folder is found, not chosen"},
    {setting::kRunLeftFilesChanged, "it is the program's own repair flag"},
    {setting::kAutoUpdate, "the update check is no part of a run"},
    {setting::kSkipFirstRun, "it follows \"RunNumber\""},
};

}  // namespace

const PlanOption* FindPlanOption(std::string_view name) {
    return FindOptionByPlanName(name);
}

std::vector<std::string_view> StoredRunOptionNames() {
    std::vector<std::string_view> names;
    for (const OptionRow& option : OptionCatalogue()) {
        // Rows with an empty setting store nothing and are left out; the names keep the
        // catalogue's order.
        if (!option.setting.empty()) {
            names.push_back(option.setting);
        }
    }
    return names;
}

std::optional<std::string> RefusedSettingReason(std::string_view name) {
    for (const Refused& refused : kRefused) {
        if (EqualsIgnoreCase(refused.name, name)) {
            return std::string(refused.reason);
        }
    }
    return std::nullopt;
}

}  // namespace fw
