#pragma once
// The stored options of a run, read once before a plan starts: the values its
// entries are put over. Reading changes nothing in the store.
#include "run/plan/plan.h"
#include "settings/settings_store.h"

namespace fw {

// Every stored option of a run that holds a text, from the key the store's
// handle points at (the settings key once start-up has opened it).
SettingsValues ReadStoredRunValues(SettingsStore& store);

}  // namespace fw
