/*
 * Checks the two steps that turn a plan file's bytes into sections. DecodePlanText takes ANSI and
 * UTF-8 with or without a signature, and refuses UTF-16 or text with no Windows-1252 form. ReadIni
 * splits the decoded text into sections and name=value pairs that keep their line numbers. Each
 * refusal is checked for its exact message and the 1-based line it names. Each decoded case is
 * checked for the exact bytes it yields. ReadIni's faults are compared as the whole ordered list
 * of formatted messages.
 */
#include <gtest/gtest.h>

#include "run/plan/ini_reader.h"
#include "run/plan/plan_text.h"

namespace fw {
namespace {

using namespace std::string_literals;

TEST(DecodePlanText, TurnsEveryNotepadEncodingIntoWindows1252OrNamesTheLine) {
    struct Case {
        std::string bytes;
        std::string text;     // when decoded
        std::string problem;  // when refused
        // Checked only for refusals; decoded rows carry 0.
        int line;
    };
    // Rows holding a zero byte use the s suffix, because a plain literal turned into std::string
    // would be cut at that byte.
    const Case cases[] = {
        {"[a]\r\nNote=x\r\n", "[a]\r\nNote=x\r\n", "", 0},
        // ANSI: accented letters, the euro sign and the times sign stay bytes.
        {"Note=caf\xE9 \x80 \xD7", "Note=caf\xE9 \x80 \xD7", "", 0},
        // UTF-8 with and without its signature becomes the same bytes.
        {"\xEF\xBB\xBFNote=caf\xC3\xA9 \xE2\x82\xAC", "Note=caf\xE9 \x80", "", 0},
        {"Note=caf\xC3\xA9", "Note=caf\xE9", "", 0},
        {"\xEF\xBB\xBF[a]\n", "[a]\n", "", 0},
        // Windows-1252 leaves five bytes undefined.
        {"[a]\r\n\r\nNote=\x81", "", "The byte 81 (hexadecimal) is no Windows-1252 text character.",
         3},
        {"a\rb\r\nc\nNote=\x9D", "", "The byte 9D (hexadecimal) is no Windows-1252 text character.",
         4},
        {"[a]\nx=\0y"s, "", "The byte 00 (hexadecimal) is no Windows-1252 text character.", 2},
        {"[a]\n\x1B", "", "The byte 1B (hexadecimal) is no Windows-1252 text character.", 2},
        // A UTF-8 character Windows-1252 has no byte for.
        {"\xEF\xBB\xBF[a]\nNote=\xD0\x96", "",
         "The character U+0416 cannot be written in Windows-1252.", 2},
        {"\xEF\xBB\xBF\n\nNote=\xF0\x9F\x98\x80", "",
         "The character U+1F600 cannot be written in Windows-1252.", 3},
        {"\xEF\xBB\xBFNote=\xC3", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\x80", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        // Each end of each sequence length: the first and last lead byte, the
        // smallest code (shorter forms are refused), surrogates, the last code.
        {"Note=\xC2\xA0\xC3\xBF", "Note=\xA0\xFF", "", 0},
        {"\xEF\xBB\xBFNote=\xDF\xBF", "", "The character U+07FF cannot be written in Windows-1252.",
         1},
        {"\xEF\xBB\xBFNote=\xC1\xBF", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\xE0\xA0\x80", "",
         "The character U+0800 cannot be written in Windows-1252.", 1},
        {"\xEF\xBB\xBFNote=\xE0\x9F\xBF", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\xED\x9F\xBF", "",
         "The character U+D7FF cannot be written in Windows-1252.", 1},
        {"\xEF\xBB\xBFNote=\xED\xA0\x80", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\xED\xBF\xBF", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\xEE\x80\x80", "",
         "The character U+E000 cannot be written in Windows-1252.", 1},
        {"\xEF\xBB\xBFNote=\xEF\xBF\xBD", "",
         "The character U+FFFD cannot be written in Windows-1252.", 1},
        {"\xEF\xBB\xBFNote=\xEF\xBF\xBF", "",
         "The character U+FFFF cannot be written in Windows-1252.", 1},
        {"\xEF\xBB\xBFNote=\xF0\x90\x80\x80", "",
         "The character U+10000 cannot be written in Windows-1252.", 1},
        {"\xEF\xBB\xBFNote=\xF0\x8F\xBF\xBF", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\xF4\x8F\xBF\xBF", "",
         "The character U+10FFFF cannot be written in Windows-1252.", 1},
        {"\xEF\xBB\xBFNote=\xF4\x90\x80\x80", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\xF5\x80\x80\x80", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        // A sequence cut by the file's end or by a byte that continues nothing.
        {"\xEF\xBB\xBFNote=\xE2\x82", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\xE2\x82\x41", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        {"\xEF\xBB\xBFNote=\xC3\xC3\xA9", "",
         "The file starts as UTF-8 but holds bytes that are not UTF-8.", 1},
        // Without a signature, bytes that are no UTF-8 are ANSI (0xC3 is Ã).
        {"Note=\xC3 x", "Note=\xC3 x", "", 0},
        {"\xFF\xFE[\0a\0]\0"s, "", "The file is saved as UTF-16; save it as ANSI or UTF-8.", 1},
        // Signatures alone: an empty file as Notepad saves it.
        {"\xFF\xFE", "", "The file is saved as UTF-16; save it as ANSI or UTF-8.", 1},
        {"\xFE\xFF", "", "The file is saved as UTF-16; save it as ANSI or UTF-8.", 1},
        {"\xEF\xBB\xBF", "", "", 0},
    };
    for (const Case& c : cases) {
        // Every row runs inside one test, so this puts the failing row's bytes into each failure
        // message.
        SCOPED_TRACE(c.bytes);
        const DecodedPlanText decoded = DecodePlanText(c.bytes);
        if (c.problem.empty()) {
            // The streamed message is evaluated only when the check fails, so the optional is
            // dereferenced only when it holds a problem.
            EXPECT_FALSE(decoded.problem.has_value()) << *decoded.problem;
            EXPECT_EQ(decoded.text, c.text);
        } else {
            // ASSERT returns from the whole test, so the dereference below never meets an empty
            // optional; any remaining rows are skipped.
            ASSERT_TRUE(decoded.problem.has_value());
            EXPECT_EQ(*decoded.problem, c.problem);
            EXPECT_EQ(decoded.problemLine, c.line);
            // A refusal returns no partial text.
            EXPECT_TRUE(decoded.text.empty());
        }
    }
}

TEST(ReadIni, ReadsSectionsNamesAndValuesWithTheirLines) {
    const IniReadResult ini = ReadIni(
        "; a comment\r\n"
        "# another\r\n"
        "\r\n"
        "  [ First entry ]  \r\n"
        "Quality = 3\r\n"
        "\tNote=  a; b # c  \r\n"
        "Empty=\r\n"
        "Quoted=\"  spaced  \"\r\n"
        "[Second]\n"
        "   ; indented comment\n"
        "Path=C:\\a=b\\\n"
        "Blank=\"\"\n"
        "Lone=\"\n",
        "p.ini");
    // FormatProblems shows whatever was reported if the list is not empty.
    ASSERT_TRUE(ini.problems.empty()) << FormatProblems(ini.problems);
    ASSERT_EQ(ini.sections.size(), 2u);
    EXPECT_EQ(ini.sections[0].name, "First entry");
    EXPECT_EQ(ini.sections[0].line, 4);
    const std::vector<IniValue>& first = ini.sections[0].values;
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].name, "Quality");
    EXPECT_EQ(first[0].value, "3");
    EXPECT_EQ(first[0].line, 5);
    EXPECT_EQ(first[1].value, "a; b # c");
    EXPECT_EQ(first[2].value, "");
    EXPECT_EQ(first[3].value, "  spaced  ");
    EXPECT_EQ(ini.sections[1].name, "Second");
    ASSERT_EQ(ini.sections[1].values.size(), 3u);
    // Only the first "=" divides name from value.
    EXPECT_EQ(ini.sections[1].values[0].value, "C:\\a=b\\");
    EXPECT_EQ(ini.sections[1].values[0].line, 11);
    // Two quotes hold an empty value; a lone one is the value itself.
    EXPECT_EQ(ini.sections[1].values[1].value, "");
    EXPECT_EQ(ini.sections[1].values[2].value, "\"");
}

// Each message starts with the file name, then the [section] when the line lies inside one, then
// the line number.
TEST(ReadIni, TellsEveryFaultyLineWithFileSectionAndLine) {
    // Names and section names are matched regardless of letter case, and the message names the
    // line of the second occurrence.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Quality=3\n[a]\n", {"p.ini, line 1: \"Quality\" stands before the first [section]."}},
        {"[a]\nQuality 3\n",
         {"p.ini, [a], line 2: The line is no \"name=value\", \"[section]\" or comment."}},
        {"[a]\n=3\n", {"p.ini, [a], line 2: The line has a value but no name before \"=\"."}},
        {"[a\nx=1\n",
         {"p.ini, line 1: A section line must end with \"]\".",
          "p.ini, line 2: \"x\" stands before the first [section]."}},
        {"[ ]\n", {"p.ini, line 1: A section needs a name."}},
        {"[a]\r\nQuality=1\r\n\r\nquality=2\r\n",
         {"p.ini, [a], line 4: \"quality\" is given twice in this section."}},
        // The same name in two sections is fine; the same section twice is not.
        {"[a]\nx=1\n[b]\nx=1\n[A]\nx=1\n", {"p.ini, [A], line 5: The section [A] is given twice."}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const IniReadResult ini = ReadIni(text, "p.ini");
        std::vector<std::string> told;
        // Comparing the whole ordered list catches a missing message as well as an extra one: an
        // unclosed "[a" opens no section, so the line after it is reported too.
        for (const PlanProblem& problem : ini.problems) {
            told.push_back(FormatProblem(problem));
        }
        EXPECT_EQ(told, expected);
    }
}

}  // namespace
}  // namespace fw
