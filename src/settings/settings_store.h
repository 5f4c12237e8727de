#pragma once
// The registry key that holds every option. The handle points at the settings
// key from the first successful Open for the life of the main window and never
// anywhere else: discovery reads the game's key on its own. Nothing is cached;
// every read and write goes to the registry.
#include <string>

#include "platform/registry.h"
#include "settings/setting_names.h"

namespace fw {

class SettingsStore {
public:
    explicit SettingsStore(Registry& registry) : registry_(registry) {}

    // Points the handle at the settings key, opened for reading and writing
    // without creating it. On failure the handle keeps pointing where it was.
    bool Open();
    // Whether the settings key exists; the handle is left where it points.
    bool Exists();
    // The value in the settings key; "" when absent or empty, and before the
    // handle was ever opened.
    std::string ReadValue(const std::string& name);
    // Stores into the settings key. A save never creates the key.
    void WriteValue(const std::string& name, const std::string& text);
    void WriteFlag(const std::string& name, bool on);

    // The save rule shared by every handler: when the settings key exists,
    // open it and store; otherwise store nothing and report nothing. True when
    // the key was there, so that a handler whose other effects belong to the
    // save can skip them as well.
    bool Save(const std::string& name, const std::string& text);
    bool SaveFlag(const std::string& name, bool on);

private:
    Registry& registry_;
    bool open_ = false;
};

}  // namespace fw
