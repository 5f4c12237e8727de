/*
 * Tests ChooseRenderer, which turns a stored renderer value and whether the system is Vista into a
 * title, command switch, list index and the value to store back. It also tests
 * StoredRendererOfItem, which maps a list item to a stored value. DirectX 10 comes only from
 * exactly "2" on Vista. Any other value, including "2 " with a trailing blank, falls back to
 * DirectX 9 and is stored back as "1".
 */
#include <gtest/gtest.h>

#include <string>

#include "bench/renderer_choice.h"

namespace fw {
namespace {

TEST(ChooseRenderer, DirectX10OnlyWhenStoredAndTheSystemIsVista) {
    struct Case {
        const char* stored;
        bool vista;
        const char* title;
        const char* switchText;
        int box;
        const char* storedAgain;
    };
    const Case cases[] = {
        {"1", true, "DirectX 9", "-DX9", 0, "1"},   {"1", false, "DirectX 9", "-DX9", 0, "1"},
        {"2", true, "DirectX 10", "-DX10", 1, "2"}, {"2", false, "DirectX 9", "-DX9", 0, "1"},
        {"", true, "DirectX 9", "-DX9", 0, "1"},    {"3", true, "DirectX 9", "-DX9", 0, "1"},
        {"2 ", true, "DirectX 9", "-DX9", 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.stored + "\" vista=" + (c.vista ? "1" : "0"));
        const RendererChoice r = ChooseRenderer(c.stored, c.vista);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.switchText, c.switchText);
        EXPECT_EQ(r.boxIndex, c.box);
        EXPECT_EQ(r.storedValue, c.storedAgain);
    }
}

// An item of the renderer list, chosen through the rule, comes back as that
// item only where the system runs it.
TEST(ChooseRenderer, ListItemsThroughTheRule) {
    struct Case {
        int item;
        bool vista;
        const char* stored;
        int box;
    };
    // Item 1 always stores "2", yet shows index 0 when the system is not Vista. Items out of range
    // store "1".
    const Case cases[] = {
        {0, true, "1", 0},  {0, false, "1", 0}, {1, true, "2", 1},
        {1, false, "2", 0}, {-1, true, "1", 0}, {2, true, "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " vista=" + (c.vista ? "1" : "0"));
        EXPECT_EQ(StoredRendererOfItem(c.item), c.stored);
        EXPECT_EQ(ChooseRenderer(StoredRendererOfItem(c.item), c.vista).boxIndex, c.box);
    }
}

}  // namespace
}  // namespace fw
