/*
 * Tests TraceLog, an in-memory list of text lines. Head adds a framed title, AddText splits text
 * at any line break, AddList adds one line per item, and SaveText joins every line with CR LF.
 * Each test builds a fresh log and compares Lines() or SaveText() with the exact expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/trace_log.h"

namespace fw {
namespace {

// Twenty-nine stars is the row width Head uses when no width is given; the last check of the first
// test pins this length.
const std::string kStars29 = "*****************************";

TEST(TraceLog, HeadIsAnEmptyLineAStarRowTheTitleAndTheRowAgain) {
    TraceLog log;
    log.Head("Start options");
    // An explicit width of 5 gives five-star rows. Each Head call still starts with an empty line.
    log.Head("Short", 5);
    const std::vector<std::string> expected = {
        "", kStars29, "Start options", kStars29, "", "*****", "Short", "*****",
    };
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(kStars29.size(), 29u);
}

TEST(TraceLog, TextWithLineBreaksShowsAsSeveralLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // Unlike SplitLines, empty text and a lone break each give one empty line here, and CR, LF and
    // CR LF all count as one break.
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed with empty lines", "a\r\n\r\nb\n\nc", {"a", "", "b", "", "c"}},
        {"empty text is one empty line", "", {""}},
        {"a lone break", "\r\n", {""}},
        {"no break", "+map island", {"+map island"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraceLog log;
        log.AddText(c.text);
        EXPECT_EQ(log.Lines(), c.lines);
    }
}

TEST(TraceLog, EmptyListShowsAsOneEmptyLine) {
    TraceLog log;
    // An empty list still adds one empty line, and the two-item list then adds its two lines after
    // it.
    log.AddList({});
    const std::vector<std::string> two = {"x", "y"};
    log.AddList(two);
    const std::vector<std::string> expected = {"", "x", "y"};
    EXPECT_EQ(log.Lines(), expected);
}

TEST(TraceLog, SaveTextEndsEveryLineWithCrLfAndClearEmpties) {
    TraceLog log;
    log.Add("Framewright v1, 1, 1, 6156");
    log.Add("");
    // A byte above 0x7F goes through SaveText unchanged, with no conversion.
    log.Add("\xD7");
    EXPECT_EQ(log.SaveText(), "Framewright v1, 1, 1, 6156\r\n\r\n\xD7\r\n");
    // SaveText leaves the log as it is, so calling it twice gives the same text.
    EXPECT_EQ(log.SaveText(), log.SaveText());
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(log.SaveText(), "");
}

}  // namespace
}  // namespace fw
