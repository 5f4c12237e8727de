/*
 * Tests ReadNewsPage, which turns a fetched news body into a NewsPage of title, paragraphs and
 * links, and DecodeEntities, which expands character references to UTF-8. The cases cover markup
 * handling, which link addresses are kept, bodies that are plain text, entity limits, and bodies
 * cut at every kind of point. ExactBytes gives the reader a view with no byte behind it, so a read
 * past the end stops a sanitizer build. A seeded round of random bodies checks that parsing
 * survives and that links always carry text.
 */
#include "app/news_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fw {
namespace {

TEST(NewsText, PageGivesTitleParagraphsAndLinks) {
    const std::string body =
        "<!DOCTYPE html>\n<html><head><title> Brimvale &amp; friends </title>\n"
        "<style>p { color: red; }</style><script>var a = '<p>hidden</p>';</script>\n"
        "</head><body><h1>News</h1>\n<p>Version   1.1 is\nout.<br>Get it <a "
        "href=\"https://www.brimvale.example/get?a=1&amp;b=2\">here</a>.</p>"
        "<!-- <p>a comment</p> --><p>Caf&eacute; &#233;&#xE9; &lt;b&gt; &copy;</p>"
        "<a href='mailto:x@y'>mail</a><a href=/relative>rel</a><A HREF=http://h.example/></a>"
        "</body></html>";
    // The expected result shows the title trimmed and decoded, and style, script and comment
    // content dropped. Whitespace runs, newlines included, become one space, and p and br start
    // new paragraphs. Link text stays inline ("mailrel"). &eacute; is not decoded while &copy; and
    // numeric references are.
    NewsPage page = ReadNewsPage(body);
    EXPECT_EQ(page.title, "Brimvale & friends");
    EXPECT_EQ(page.paragraphs,
              (std::vector<std::string>{"News", "Version 1.1 is out.", "Get it here.",
                                        "Caf&eacute; \xC3\xA9\xC3\xA9 <b> \xC2\xA9", "mailrel"}));
    // The mailto and relative links are dropped; only the two http addresses are kept.
    ASSERT_EQ(page.links.size(), 2u);
    EXPECT_EQ(page.links[0].text, "here");
    // Entities in the href are decoded in the stored address.
    EXPECT_EQ(page.links[0].address, "https://www.brimvale.example/get?a=1&b=2");
    // A link without text shows its address.
    EXPECT_EQ(page.links[1].text, "http://h.example/");
    EXPECT_EQ(page.links[1].address, "http://h.example/");
}

TEST(NewsText, LinksOnlyToAddressesTheShellOpensAsWritten) {
    struct Case {
        std::string href;  // as written in the page
        bool shown;
    };
    // Kept addresses use http or https, in any case, with a non-empty host. Addresses whose
    // decoded form holds a quote, an angle bracket, a backslash, a tab or DEL are dropped.
    const std::vector<Case> cases = {
        {"https://www.brimvale.example/a?b=1", true},
        {"HTTP://h.example", true},
        {"http://h.example:8080/x#part", true},
        {"ftp://h.example/x", false},
        {"https://h.example/a&quot;b", false},
        {"https://h.example/a&lt;b", false},
        {"https://h.example/a&gt;b", false},
        {"https://evil.example\\@www.brimvale.example/", false},
        {"https://h.example/a&#9;b", false},
        {"https://h.example/a&#127;b", false},
        {"http://", false},
        {"https://", false},
        {"https:///path", false},
        {"http://?x", false},
        {"https://#x", false},
    };
    for (const Case& c : cases) {
        NewsPage page = ReadNewsPage("<p><a href=\"" + c.href + "\">go</a></p>");
        ASSERT_EQ(page.links.size(), c.shown ? 1u : 0u) << c.href;
        if (c.shown) {
            // A kept address is the href after entity decoding.
            EXPECT_EQ(page.links[0].address, DecodeEntities(c.href));
        }
        // Whether or not the link is kept, its text stays in the paragraph.
        EXPECT_EQ(page.paragraphs, std::vector<std::string>{"go"}) << c.href;
    }
}

// A tag's name runs over letters, digits, "-", "_" and ":": "<a9 href=...>"
// is another tag than a link, whichever of those follows the "a".
// A tag starts with a letter, from either end of either case; any other
// character after "<" leaves the "<" as text.
TEST(NewsText, TagsStartWithALetter) {
    // a, z, A and Z are the ends of both letter ranges; each starts a tag, which is then dropped.
    for (char first : std::string("azAZ")) {
        const std::string tag = std::string(1, first) + "q";
        EXPECT_EQ(ReadNewsPage("<p>x<" + tag + ">y</p>").paragraphs, std::vector<std::string>{"xy"})
            << tag;
    }
    // @ and [ sit just outside the upper-case letters and ` and { just outside the lower-case ones
    // in ASCII; like a digit, each leaves "<" as text.
    for (char first : std::string("@[`{1")) {
        const std::string text = std::string("x<") + first + "q>y";
        EXPECT_EQ(ReadNewsPage("<p>" + text + "</p>").paragraphs, std::vector<std::string>{text})
            << first;
    }
}

TEST(NewsText, TagNamesRunOverEveryNameCharacter) {
    // Each two-character name starts with "a" but is a different tag, so no link is made and only
    // the text remains.
    for (char c : std::string("azAZ09-_:")) {
        const std::string name = std::string("a") + c;
        NewsPage page =
            ReadNewsPage("<p><" + name + " href=\"http://h.example/\">go</" + name + "></p>");
        EXPECT_TRUE(page.links.empty()) << name;
        EXPECT_EQ(page.paragraphs, std::vector<std::string>{"go"}) << name;
    }
}

// Blank lines, blanks and a byte order mark before the markup: still a page.
TEST(NewsText, BlanksBeforeTheMarkupLeaveItAPage) {
    // Leading text: none, CRLF blank lines, spaces and a tab, and a UTF-8 byte order mark followed
    // by blanks.
    for (const std::string lead : {"", "\r\n\r\n", "  \t", "\xEF\xBB\xBF \n"}) {
        const NewsPage page =
            ReadNewsPage(lead + "<html><title>News</title><p>Out now.</p></html>");
        EXPECT_EQ(page.title, "News") << lead;
        EXPECT_EQ(page.paragraphs, std::vector<std::string>{"Out now."}) << lead;
    }
}

TEST(NewsText, BodiesThatAreNotHtmlArePlainText) {
    struct Case {
        std::string body;
        std::vector<std::string> paragraphs;
    };
    // Without leading markup the body is text. The blank line ends the first paragraph, spaces
    // collapse, "<b>" and "&" stay literal, a byte order mark is dropped, and an empty or blank
    // body gives no paragraphs.
    const std::vector<Case> cases = {
        {"Plain news\r\n\r\n  second   line <b>\n", {"Plain news", "second line <b>"}},
        {"\xEF\xBB\xBF  Server says a & b", {"Server says a & b"}},
        {"", {}},
        {" \r\n\t ", {}},
    };
    for (const Case& c : cases) {
        NewsPage page = ReadNewsPage(c.body);
        EXPECT_EQ(page.paragraphs, c.paragraphs) << c.body;
        EXPECT_TRUE(page.title.empty());
        EXPECT_TRUE(page.links.empty());
    }
}

TEST(NewsText, EntitiesDecodeOrStayAsWritten) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Known names and decimal or hex references with x or X decode. Zero, surrogates and values
    // above 0x10FFFF become the replacement character. The boundary rows sit at the ends of each
    // UTF-8 length, from one byte up to four. Unknown names, bare "&", missing digits, a stray
    // letter before ";" and a missing ";" stay as written.
    const std::vector<Case> cases = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#x20AC;&euro;", "\xE2\x82\xAC\xE2\x82\xAC"},
        {"&#0;&#xD800;&#9999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Each end of each encoded length, the surrogates' and the last code.
        {"&#x7F;&#x80;&#x7FF;&#x800;", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},
        {"&#xD7FF;&#xDFFF;&#xE000;", "\xED\x9F\xBF\xEF\xBF\xBD\xEE\x80\x80"},
        {"&#xFFFF;&#x10000;", "\xEF\xBF\xBF\xF0\x90\x80\x80"},
        {"&#x10FFFF;&#x110000;&#1114111;", "\xF4\x8F\xBF\xBF\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
        // Every digit's edge: 0 and 9, a and f, A and F.
        {"&#x0a;&#x0f;&#x0A;&#x0F;&#48;&#57;&#x39;",
         "\n\x0F\n\x0F"
         "0"
         "99"},
        {"&unknown; & &#; &#x; &#12a; &amp", "&unknown; & &#; &#x; &#12a; &amp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeEntities(c.in), c.out) << c.in;
    }
}

TEST(NewsText, BrokenMarkupEndsWithoutLosingTheTextBefore) {
    struct Case {
        std::string body;
        std::vector<std::string> paragraphs;
    };
    // An unclosed script, comment or quoted attribute drops everything after it. "<" before a
    // space or digit is text. Closing tags match in any case and with trailing blanks, and a div
    // starts a new paragraph.
    const std::vector<Case> cases = {
        {"<p>kept<script>never closed", {"kept"}},   {"<p>kept<!-- never closed", {"kept"}},
        {"<p>kept<a href=\"never closed", {"kept"}}, {"<p>1 < 2 and 3 <4</p>", {"1 < 2 and 3 <4"}},
        {"<p>a</P ><DIV>b</div>", {"a", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNewsPage(c.body).paragraphs, c.paragraphs) << c.body;
    }
}

TEST(NewsText, RandomBytesNeverCrash) {
    // A fixed seed gives the same 2000 bodies on each run. Each body has up to 39 pieces, about a
    // third of them single random bytes.
    std::mt19937 random(12345);
    const std::string pieces[] = {
        "<",        ">",    "&",   ";",       "#x",   "<a href=", "\"", "'", "</a>", "<script>",
        "</script", "<!--", "-->", "<title>", "\xFF", "\0",       "p",  " ", "\n"};
    for (int round = 0; round < 2000; ++round) {
        std::string body;
        int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            if (random() % 3 == 0) {
                body += static_cast<char>(random() % 256);
            } else {
                body += pieces[random() % std::size(pieces)];
            }
        }
        NewsPage page = ReadNewsPage(body);
        for (const NewsLink& link : page.links) {
            // Besides finishing without a crash, every kept link must have text.
            EXPECT_FALSE(link.text.empty());
        }
    }
}

// The reader sees the page through a view of exactly its bytes: a std::string
// keeps a terminating zero behind them, which hides a read one byte too far.
// Each body here lives in a heap block of its own size, so that the
// sanitizer build stops at the first byte read past the page.
class ExactBytes {
public:
    // Copies the text into a heap array of exactly its size. The object must outlive every view
    // taken from it.
    explicit ExactBytes(std::string_view text)
        : size_(text.size()), bytes_(std::make_unique<char[]>(text.size())) {
        std::copy(text.begin(), text.end(), bytes_.get());
    }
    std::string_view View() const { return {bytes_.get(), size_}; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

TEST(NewsText, PagesCutAnywhereAreReadWithinTheirBytes) {
    struct Case {
        std::string body;
        std::vector<std::string> paragraphs;
        std::size_t links;
    };
    // Text before the cut is kept. An unfinished tag, comment, script or title is dropped, while a
    // cut entity or a lone "<" stays as text. An unclosed anchor with an unquoted or spaced
    // address still yields its link, and a cut byte order mark stays as text.
    const std::vector<Case> cases = {
        {"<", {"<"}, 0},
        {"<p>a<", {"a<"}, 0},
        {"<p>a&", {"a&"}, 0},
        {"<p>a&#", {"a&#"}, 0},
        {"<p>a&#x", {"a&#x"}, 0},
        {"<p>a&amp", {"a&amp"}, 0},
        {"<p>a</", {"a"}, 0},
        {"<p>a<!", {"a"}, 0},
        {"<p>a<!-", {"a"}, 0},
        {"<p>a<!--", {"a"}, 0},
        {"<p>a<!-- b --", {"a"}, 0},
        {"<p>a<b", {"a"}, 0},
        {"<p>a<b ", {"a"}, 0},
        {"<p>a<b c", {"a"}, 0},
        {"<p>a<b c ", {"a"}, 0},
        {"<p>a<b c=", {"a"}, 0},
        {"<p>a<b c= ", {"a"}, 0},
        {"<p>a<b c='", {"a"}, 0},
        {"<p>a<b c=\"d", {"a"}, 0},
        {"<p>a<b c=d", {"a"}, 0},
        {"<p>a<script>b</script", {"a"}, 0},
        {"<p>a<script>b</scr", {"a"}, 0},
        {"<p>a<title>b", {"a"}, 0},
        {"<a href=http://h.example/>go", {"go"}, 1},
        {"<a href = \"http://h.example/\" >go", {"go"}, 1},
        {"<a href=http://h.example/>go<", {"go<"}, 1},
        {"\xEF\xBB", {"\xEF\xBB"}, 0},
        {" ", {}, 0},
    };
    for (const Case& c : cases) {
        const ExactBytes body(c.body);
        NewsPage page = ReadNewsPage(body.View());
        EXPECT_EQ(page.paragraphs, c.paragraphs) << c.body;
        EXPECT_EQ(page.links.size(), c.links) << c.body;
        // Takes the body from its first "&" on, or an empty string when there is none; every
        // entity there is unfinished, so decoding must return it unchanged.
        const ExactBytes entity(c.body.substr(
            c.body.find('&') == std::string::npos ? c.body.size() : c.body.find('&')));
        EXPECT_EQ(DecodeEntities(entity.View()), entity.View()) << c.body;
    }
}

TEST(NewsText, LimitsHoldAtTheirEdges) {
    // An entity is at most twelve bytes up to its ';'.
    struct EntityCase {
        std::string in;
        std::string out;
    };
    // "&#0000000065" is twelve bytes before its ";", and one more leading zero makes thirteen. The
    // hex pair works the same way with "&#x". The decimal rows repeat the code point edges of the
    // hex test.
    const std::vector<EntityCase> entities = {
        {"&#0000000065;", "A"},
        {"&#00000000065;", "&#00000000065;"},
        {"&#x000000041;", "A"},
        {"&#x0000000041;", "&#x0000000041;"},
        {"&#1114111;", "\xF4\x8F\xBF\xBF"},
        {"&#1114112;", "\xEF\xBF\xBD"},
        {"&#55295;", "\xED\x9F\xBF"},
        {"&#57343;", "\xEF\xBF\xBD"},
        {"&#57344;", "\xEE\x80\x80"},
        {"&#127;&#128;", "\x7F\xC2\x80"},
        {"&#2047;&#2048;", "\xDF\xBF\xE0\xA0\x80"},
        {"&#65535;&#65536;", "\xEF\xBF\xBF\xF0\x90\x80\x80"},
    };
    for (const EntityCase& c : entities) {
        const ExactBytes in(c.in);
        EXPECT_EQ(DecodeEntities(in.View()), c.out) << c.in;
    }
    // A link's address may be 2048 bytes long, not one more.
    for (std::size_t length : {std::size_t{2047}, std::size_t{2048}, std::size_t{2049}}) {
        std::string address = "http://h.example/";
        // Pads the 17-byte prefix with "a" up to the tested length.
        address += std::string(length - address.size(), 'a');
        NewsPage page = ReadNewsPage("<a href=\"" + address + "\">go</a>");
        EXPECT_EQ(page.links.size(), length <= 2048 ? 1u : 0u) << length;
    }
    // Up to where a script ends, nothing is text: the closing tag is found
    // wherever it stands, also as the page's last bytes.
    struct ScriptCase {
        std::string body;
        std::vector<std::string> paragraphs;
    };
    // The closing tag matches in any case. "</scrip>" does not close the script, so the rest is
    // lost. "</style >" with a blank does close the style. Text after a script joins the same
    // paragraph.
    const std::vector<ScriptCase> scripts = {
        {"<p>a<script>x</script>b", {"ab"}},         {"<p>a<script></SCRIPT>b", {"ab"}},
        {"<p>a<script>x</script>", {"a"}},           {"<p>a<script>x</scrip>b", {"a"}},
        {"<p>a<style>x</style >b<p>c", {"ab", "c"}},
    };
    for (const ScriptCase& c : scripts) {
        const ExactBytes body(c.body);
        EXPECT_EQ(ReadNewsPage(body.View()).paragraphs, c.paragraphs) << c.body;
    }
}

}  // namespace
}  // namespace fw
