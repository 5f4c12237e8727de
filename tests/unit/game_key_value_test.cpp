// Steam's key-value text and what Framewright takes from its library list and
// game manifest: the shapes Steam writes, and damaged or hostile files, which
// must give nothing rather than a folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/key_value_text.h"
#include "game/steam_library.h"

namespace fw {
namespace {

// The text as one line per entry: path of keys "=" value, blocks as "key{".
void Flatten(const std::vector<KeyValueNode>& nodes, const std::string& prefix,
             std::vector<std::string>& out) {
    // Each block first adds its own "key{" line and then its children, each prefixed with the
    // block's path and a slash, so the lines follow document order. For example, "a" { "b" "1" }
    // gives "a{" and then "a/b=1".
    for (const KeyValueNode& node : nodes) {
        if (node.block) {
            out.push_back(prefix + node.key + "{");
            Flatten(node.children, prefix + node.key + "/", out);
        } else {
            out.push_back(prefix + node.key + "=" + node.value);
        }
    }
}

// A rejected text comes back as nullopt and is never turned into an empty list. A test can
// therefore tell a refused text from an empty one, which reads as an empty vector.
std::optional<std::vector<std::string>> Read(const std::string& text) {
    auto nodes = ReadKeyValueText(text);
    if (!nodes) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    Flatten(*nodes, "", out);
    return out;
}

using Lines = std::vector<std::string>;

TEST(KeyValueText, ReadsTheShapesSteamWrites) {
    struct Case {
        const char* name;
        std::string text;
        Lines expected;
    };
    // The expected lines show what the reader keeps. A doubled backslash, an escaped quote and \t
    // are decoded, while an unknown escape such as \G keeps its backslash. Every "[$...]"
    // condition is dropped wherever it stands, even when it touches a brace or a quote. "//"
    // starts a comment only outside quotes. A leading UTF-8 byte order mark is skipped.
    const Case cases[] = {
        {"nested blocks, tabs, CR LF",
         "\"a\"\r\n{\r\n\t\"b\"\t\t\"1\"\r\n\t\"c\"\r\n\t{\r\n\t\t\"d\"\t\"x y\"\r\n\t}\r\n}\r\n",
         {"a{", "a/b=1", "a/c{", "a/c/d=x y"}},
        {"escapes",
         R"("k" "C:\\Steam\\lib" "q" "say \"hi\"" "t" "a\tb")",
         {"k=C:\\Steam\\lib", "q=say \"hi\"", "t=a\tb"}},
        {"an unknown escape keeps its backslash", R"("k" "D:\Games")", {"k=D:\\Games"}},
        {"comments",
         "// top\n\"a\" // after a key\n{ \"b\" \"1\" // after a value\n}",
         {"a{", "a/b=1"}},
        {"bare words and a condition", "a { b 1 [$WIN32] c \"2\" }", {"a{", "a/b=1", "a/c=2"}},
        {"conditions touching what follows",
         "a [$X]{ b \"1\"[$WIN32]\"c\" 2 [$OSX]}",
         {"a{", "a/b=1", "a/c=2"}},
        {"a condition and a comment between a key and its block",
         "a [$WIN32] // why\n { b 1 }",
         {"a{", "a/b=1"}},
        {"byte order mark and empty block", "\xEF\xBB\xBF\"a\" {}", {"a{"}},
        {"empty text", "", {}},
        {"a slash that is no comment", "\"a\" \"/x\"", {"a=/x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = Read(c.text);
        // An ASSERT inside the loop returns from the whole test, so once one case fails the cases
        // after it are not run.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    }
}

TEST(KeyValueText, DamagedTextReadsAsNothing) {
    struct Case {
        const char* name;
        std::string text;
    };
    // "value cut after the key" fails because a closing brace cannot serve as the value of "b".
    // The size case is the key "a" with its quotes (3 bytes), a space, and the quoted run of x's,
    // which is 6 bytes more than kKeyValueMaxBytes. The entry case loops from 0 through
    // kKeyValueMaxEntries inclusive, which gives kKeyValueMaxEntries + 1 pairs.
    const Case cases[] = {
        {"quote left open", "\"a\" \"b"},
        {"brace left open", "\"a\" { \"b\" \"1\""},
        {"a closing brace too many", "\"a\" \"1\" }"},
        {"key without value", "\"a\""},
        {"value cut after the key", "\"a\" { \"b\" }"},
        {"nested too deep", std::string(20, '{')},
        {"deep named blocks",
         [] {
             std::string t;
             // This builds exactly kKeyValueMaxDepth nested named blocks, which must be refused.
             // The check further down shows that one level fewer still reads, so this is the first
             // depth past the limit.
             for (int i = 0; i < kKeyValueMaxDepth; ++i)
                 t += "\"k\" { ";
             for (int i = 0; i < kKeyValueMaxDepth; ++i)
                 t += "} ";
             return t;
         }()},
        {"too large", "\"a\" \"" + std::string(kKeyValueMaxBytes, 'x') + "\""},
        {"too many entries",
         [] {
             std::string t;
             for (std::size_t i = 0; i <= kKeyValueMaxEntries; ++i)
                 t += "a 1 ";
             return t;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadKeyValueText(c.text).has_value());
    }
    // Just inside the depth limit still reads.
    std::string deep;
    for (int i = 0; i < kKeyValueMaxDepth - 1; ++i)
        deep += "\"k\" { ";
    for (int i = 0; i < kKeyValueMaxDepth - 1; ++i)
        deep += "} ";
    EXPECT_TRUE(ReadKeyValueText(deep).has_value());
    // Just inside the entry limit too, counted across blocks.
    std::string many = "\"outer\" { ";
    // The outer block counts as an entry too. It adds 1 to the kKeyValueMaxEntries - 1 children,
    // which reaches the limit exactly, and the text is still accepted.
    for (std::size_t i = 1; i < kKeyValueMaxEntries; ++i)
        many += "a 1 ";
    many += "}";
    const auto read = ReadKeyValueText(many);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().children.size(), kKeyValueMaxEntries - 1);
    // And a text of exactly the size limit.
    const std::string largest = "\"a\" \"" + std::string(kKeyValueMaxBytes - 6, 'x') + "\"";
    ASSERT_EQ(largest.size(), kKeyValueMaxBytes);
    EXPECT_TRUE(ReadKeyValueText(largest).has_value());
}

TEST(SteamLibrary, LibraryFoldersOfBothShapes) {
    struct Case {
        const char* name;
        std::string text;
        Lines expected;
    };
    // Both list shapes count. In the lowercase one, each numbered block gives its "path" entry. In
    // the older one, numbered keys carry the path directly, and keys such as "TimeNextStatsReport"
    // are skipped. The UTF-8 é becomes one byte in the system's narrow text. Entries with no path
    // or an empty one, a file with another root key, and damaged text all give an empty list,
    // never a partial one.
    const Case cases[] = {
        {"today's list",
         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files "
         "(x86)\\\\Steam\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t"
         "\"1\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\SteamLibrary\"\n\t\t\"apps\"\n"
         "\t\t{\n\t\t\t\"17300\"\t\t\"7000000000\"\n\t\t}\n\t}\n}\n",
         {"C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary"}},
        {"the older list",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n\t"
         "\"ContentStatsID\"\t\t\"-123\"\n\t\"1\"\t\t\"E:\\\\Games\\\\Steam\"\n}\n",
         {"E:\\Games\\Steam"}},
        {"UTF-8 becomes the system's text",
         "\"libraryfolders\" { \"1\" { \"path\" \"D:\\\\Sp\xC3\xA9le\" } }",
         {"D:\\Sp\xE9le"}},
        {"entries without a path",
         "\"libraryfolders\" { \"1\" { \"label\" \"x\" } \"2\" \"\" }",
         {}},
        {"another file", "\"AppState\" { \"1\" \"C:\\\\x\" }", {}},
        {"damaged", "\"libraryfolders\" { \"1\" { \"path\" \"D:\\\\Lib\" ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SteamLibraryFolders(c.text), c.expected);
    }
    std::string many = "\"libraryfolders\" {";
    for (int i = 0; i < 100; ++i)
        many += " \"" + std::to_string(i) + "\" \"D:\\\\L\"";
    // One hundred entries are offered, but the list stops at kMaxSteamLibraries.
    EXPECT_EQ(SteamLibraryFolders(many + " }").size(), kMaxSteamLibraries);
}

TEST(SteamLibrary, ManifestGivesOneFolderNameOnly) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> expected;
    };
    // The installdir value is pasted unescaped between quotes. So "..\\\\..\\\\Windows" in C++ is
    // read as ..\..\Windows once the reader has decoded its escapes.
    const auto manifest = [](const std::string& installdir) {
        return "\"AppState\"\n{\n\t\"appid\"\t\t\"17300\"\n\t\"name\"\t\t\"Crysis\"\n\t"
               "\"installdir\"\t\t\"" +
               installdir + "\"\n}\n";
    };
    // A result comes only when installdir is a plain value that works as a single folder name. The
    // cases refuse "..", either slash, a drive colon, an empty name and a control character. A
    // missing key, a block value and damaged text also give nullopt.
    const Case cases[] = {
        {"the game", manifest("Crysis"), "Crysis"},
        {"a name with blanks", manifest("Crysis Warhead"), "Crysis Warhead"},
        {"up and out", manifest(".."), std::nullopt},
        {"a path", manifest("..\\\\..\\\\Windows"), std::nullopt},
        {"a drive", manifest("C:\\\\Windows"), std::nullopt},
        {"forward slashes", manifest("a/b"), std::nullopt},
        {"empty", manifest(""), std::nullopt},
        {"a control character", manifest("Cry\nsis"), std::nullopt},
        {"no installdir", "\"AppState\" { \"appid\" \"17300\" }", std::nullopt},
        {"installdir is a block", "\"AppState\" { \"installdir\" { } }", std::nullopt},
        {"damaged", "\"AppState\" { \"installdir\" \"Crysis", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SteamInstallDirName(c.text), c.expected);
    }
}

}  // namespace
}  // namespace fw
