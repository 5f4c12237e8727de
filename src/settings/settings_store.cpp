/*
 * Reads and writes the settings key through the registry. Open only marks the store open once the
 * key can be opened for writing, and ReadValue returns "" until then. Writes go straight to the
 * key, and Save only writes after confirming the key exists.
 */
#include "settings/settings_store.h"

namespace fw {

namespace {

const char* FlagText(bool on) {
    return on ? "1" : "0";
}

}  // namespace

bool SettingsStore::Open() {
    if (!registry_.CanOpenForWrite(kSettingsKey)) {
        return false;
    }
    open_ = true;
    return true;
}

bool SettingsStore::Exists() {
    return registry_.KeyExists(kSettingsKey);
}

std::string SettingsStore::ReadValue(const std::string& name) {
    if (!open_) {
        return {};
    }
    // A missing value reads as "".
    return registry_.ReadString(kSettingsKey, name).value_or(std::string());
}

void SettingsStore::WriteValue(const std::string& name, const std::string& text) {
    registry_.WriteString(kSettingsKey, name, text);
}

void SettingsStore::WriteFlag(const std::string& name, bool on) {
    WriteValue(name, FlagText(on));
}

bool SettingsStore::Save(const std::string& name, const std::string& text) {
    if (!Exists()) {
        return false;
    }
    // Open is called so that later reads see the key; the write follows whether or not Open
    // succeeded.
    Open();
    WriteValue(name, text);
    return true;
}

bool SettingsStore::SaveFlag(const std::string& name, bool on) {
    return Save(name, FlagText(on));
}

}  // namespace fw
