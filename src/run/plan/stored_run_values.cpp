/*
 * Gathers the run's stored options by reading each name that StoredRunOptionNames lists.
 */
#include "run/plan/stored_run_values.h"

#include "run/plan/plan_options.h"

namespace fw {

SettingsValues ReadStoredRunValues(SettingsStore& store) {
    SettingsValues values;
    for (std::string_view name : StoredRunOptionNames()) {
        std::string text = store.ReadValue(std::string(name));
        // Absent or empty values are left out.
        if (!text.empty()) {
            values.emplace(name, std::move(text));
        }
    }
    return values;
}

}  // namespace fw
