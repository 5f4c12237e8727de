/*
 * Unit tests for the text helpers: line splitting, joining with a separator, and Windows-1252 to
 * wide conversion and back. Each test pins edge cases with literal inputs and expected outputs.
 */
#include <gtest/gtest.h>

#include "common/text.h"

namespace fw {
namespace {

TEST(SplitLines, AcceptsEveryLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A CR LF pair counts as one break, and a final break adds no empty last line, so "a" and two
    // CR LF pairs give "a" and one empty line.
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    // Empty input gives no lines at all, unlike TraceLog::AddText, which logs one empty line for
    // it.
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(JoinWith, PutsTheSeparatorBetweenPartsOnceTheTextHoldsSomething) {
    struct Case {
        std::vector<std::string> parts;
        std::string joined;
    };
    const Case cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b", "c"}, "a | b | c"},
        {{"", "b"}, "b"},
        {{"a", "", "c"}, "a |  | c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinWith(c.parts, " | "), c.joined);
    }
}

TEST(Cp1252, RoundTripsEveryByteThroughWide) {
    std::string all;
    // The loop covers bytes 1 to 255, and every one of them must come back unchanged with the
    // lossless flag set.
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    // The flag starts false, so the EXPECT_TRUE below proves that the call set it.
    bool lossless = false;
    EXPECT_EQ(Cp1252FromWide(WideFromCp1252(all), &lossless), all);
    EXPECT_TRUE(lossless);
    // These three bytes include 0x80, whose code point U+20AC differs from the byte's own value.
    EXPECT_EQ(WideFromCp1252("\xD7\x80\xF5"), std::wstring(L"\u00D7\u20AC\u00F5"));
    // A character with no single-byte form becomes "?" and clears the lossless flag.
    EXPECT_EQ(Cp1252FromWide(L"\u0416x", &lossless), "?x");
    EXPECT_FALSE(lossless);
}

}  // namespace
}  // namespace fw
