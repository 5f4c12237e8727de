#include "run/plan/plan.h"
#include "settings/setting_names.h"

namespace fw {

SettingsValues ApplyPlanEntry(const SettingsValues& stored, const PlanEntry& entry) {
    SettingsValues values = stored;
    for (const IniValue& value : entry.values) {
        if (value.name == setting::kRunCount) {
            values[setting::kSkipFirstRun] = value.value == "1" ? "0" : "1";
        }
        if (value.name == setting::kDemo && value.value == "3") {
            values[setting::kScreenshot] = "0";
        }
    }
    // The entry's own values last: a screenshot the entry asks for stands
    // (the check refuses it beside a custom demo).
    for (const IniValue& value : entry.values) {
        values[value.name] = value.value;
    }
    return values;
}

}  // namespace fw
