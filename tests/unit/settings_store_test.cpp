#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "settings/settings_store.h"

namespace fw::testing {
namespace {

constexpr const char* kKey = "\\SOFTWARE\\Brimvale\\Tallyrun";

// A save stores into the settings key only when it is there, and never makes it.
TEST(SettingsStore, SaveStoresOnlyIntoAnExistingKey) {
    struct Case {
        const char* name;
        bool keyExists;
        bool saved;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"key there", true, true, {"Note=a note", "Boost=1", "Re=0"}},
        {"key missing", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRegistry registry;
        if (c.keyExists) {
            registry.AddKey(kKey);
        }
        SettingsStore store(registry);
        EXPECT_EQ(store.Save("Note", "a note"), c.saved);
        EXPECT_EQ(store.SaveFlag("Boost", true), c.saved);
        EXPECT_EQ(store.SaveFlag("Re", false), c.saved);
        EXPECT_EQ(registry.writes, c.writes);
        EXPECT_EQ(registry.KeyExists(kKey), c.keyExists);
    }
}

// Reads answer from the moment the key was opened, by Open or by a save.
TEST(SettingsStore, ReadsFollowTheFirstOpening) {
    struct Case {
        const char* name;
        void (*open)(SettingsStore&);
    };
    const Case cases[] = {
        {"Open", [](SettingsStore& s) { s.Open(); }},
        {"a save", [](SettingsStore& s) { s.Save("Frame", "850"); }},
        {"a flag save", [](SettingsStore& s) { s.SaveFlag("MultiGPU", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRegistry registry;
        registry.AddKey(kKey);
        registry.Set(kKey, "Quality", "3");
        SettingsStore store(registry);
        EXPECT_EQ(store.ReadValue("Quality"), "");
        c.open(store);
        EXPECT_EQ(store.ReadValue("Quality"), "3");
        EXPECT_EQ(store.ReadValue("Demo"), "");
    }
}

// A store that could not open its key at start-up reads nothing, and a
// failed Open later keeps an opened store reading.
TEST(SettingsStore, FailedOpenChangesNothing) {
    FakeRegistry registry;
    registry.Set("\\SOFTWARE\\Crytek\\Crysis", "InstallDir", "C:\\Games\\Crysis\\");
    SettingsStore store(registry);
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(store.ReadValue("InstallDir"), "");

    registry.AddKey(kKey);
    registry.Set(kKey, "Note", "n");
    ASSERT_TRUE(store.Open());
    registry.RemoveKey(kKey);
    EXPECT_FALSE(store.Open());
    registry.Set(kKey, "Note", "back");
    EXPECT_EQ(store.ReadValue("Note"), "back");
}

}  // namespace
}  // namespace fw::testing
