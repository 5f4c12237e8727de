#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"

namespace fw {
namespace {

TEST(Utf8, Windows1252BothWays) {
    struct Case {
        const char* cp1252;
        const char* utf8;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"1024\xD7"
         "768",
         "1024\xC3\x97"
         "768"},
        {"\x80 \x96 \x9F", "\xE2\x82\xAC \xE2\x80\x93 \xC5\xB8"},
        // An unassigned byte is its C1 control, as Windows converts it.
        {"\x81", "\xC2\x81"},
        {"\xFF", "\xC3\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp1252);
        EXPECT_EQ(Utf8FromCp1252(c.cp1252), c.utf8);
        EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.cp1252);
    }
}

TEST(Utf8, WhatWindows1252LacksBecomesAQuestionMark) {
    EXPECT_EQ(Cp1252FromUtf8("\xCE\xA9 ok"), "? ok");      // Greek omega
    EXPECT_EQ(Cp1252FromUtf8("\xF0\x9F\x98\x80!"), "?!");  // beyond the basic plane
    EXPECT_EQ(Cp1252FromUtf8("a\xC3(b"), "a?(b");          // broken sequence
    EXPECT_EQ(Cp1252FromUtf8("\xFF\xE2\x82"), "??");       // stray and cut-short bytes
}

}  // namespace
}  // namespace fw
