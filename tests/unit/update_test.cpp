#include <gtest/gtest.h>

#include <compare>
#include <string>
#include <vector>

#include "common/web_address.h"
#include "update/download_check.h"
#include "update/installer_file_name.h"
#include "update/sha256.h"
#include "update/update_decision.h"
#include "update/update_info.h"
#include "update/update_source.h"
#include "update/version_compare.h"

namespace fw {
namespace {

// ---- SHA-256 ---------------------------------------------------------------

const std::string kVector448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const std::string kVector896 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
    "nopqrsmnopqrstnopqrstu";

TEST(Sha256, MatchesTheStandardVectorsAndTheBlockBoundaries) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const std::vector<Case> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {kVector448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {kVector896, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        // Lengths where the padding does or does not need a block of its own.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(57, 'a'), "f13b2d724659eb3bf47f2dd6af1accc87b81f09f59f2b75e5c0bed6589dfe8c6"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sha256Hex(c.input), c.digest) << "length " << c.input.size();
    }
}

TEST(Sha256, AMillionLettersFedInUnevenPieces) {
    const std::string piece(997, 'a');  // not a divisor of the block size
    Sha256 hash;
    std::size_t left = 1000000;
    while (left > 0) {
        std::size_t take = std::min(left, piece.size());
        hash.Update(std::string_view(piece).substr(0, take));
        left -= take;
    }
    EXPECT_EQ(HexDigest(hash.Finish()),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, EverySplitOfAMessageGivesTheSameDigestAndFinishStartsAfresh) {
    const std::string expected = "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1";
    Sha256 hash;
    for (std::size_t split = 0; split <= kVector896.size(); ++split) {
        hash.Update(std::string_view(kVector896).substr(0, split));
        hash.Update(std::string_view(kVector896).substr(split));
        ASSERT_EQ(HexDigest(hash.Finish()), expected) << "split at " << split;
    }
}

// ---- Versions --------------------------------------------------------------

TEST(ParseVersion, AcceptsOnlyDottedNumbersWithinWindowsLimits) {
    struct Case {
        const char* text;
        std::optional<VersionNumber> expected;
    };
    const std::vector<Case> cases = {
        {"1.0.0.0", VersionNumber{1, 0, 0, 0}},
        {"1.2", VersionNumber{1, 2, 0, 0}},
        {"7", VersionNumber{7, 0, 0, 0}},
        {"65535.65535.65535.65535", VersionNumber{65535, 65535, 65535, 65535}},
        {"0.0.0.0", VersionNumber{0, 0, 0, 0}},
        {"001.02", VersionNumber{1, 2, 0, 0}},
        {"65536", std::nullopt},
        {"9999999999.1", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"9999999999.x", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.", std::nullopt},
        {".1", std::nullopt},
        {"1..2", std::nullopt},
        {"-1.0", std::nullopt},
        {"+1.0", std::nullopt},
        {" 1.0", std::nullopt},
        {"1.0 ", std::nullopt},
        {"1, 0, 0, 0", std::nullopt},
        {"1.0a", std::nullopt},
        {"Value Not Available", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseVersion(c.text), c.expected) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(ParseVersion(std::string_view("1\0"
                                            "2",
                                            3)),
              std::nullopt);
}

TEST(CompareVersions, OrdersNumericallyPartByPart) {
    struct Case {
        const char* a;
        const char* b;
        std::strong_ordering expected;
    };
    const std::vector<Case> cases = {
        {"1.0.0.0", "1.0.0.0", std::strong_ordering::equal},
        {"1.0", "1.0.0.0", std::strong_ordering::equal},
        {"1.0.0.1", "1.0", std::strong_ordering::greater},
        {"1.10.0.0", "1.9.0.0", std::strong_ordering::greater},  // not text order
        {"2", "1.65535.65535.65535", std::strong_ordering::greater},
        {"1.2.3.4", "1.2.3.5", std::strong_ordering::less},
        {"0.9", "1", std::strong_ordering::less},
    };
    for (const Case& c : cases) {
        auto order = CompareVersions(c.a, c.b);
        ASSERT_TRUE(order.has_value()) << c.a << " vs " << c.b;
        EXPECT_TRUE(*order == c.expected) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(CompareVersions("9999999999.x", "1.0.0.0"), std::nullopt);
    EXPECT_EQ(CompareVersions("2.0", "Value Not Available"), std::nullopt);
}

// ---- Addresses -------------------------------------------------------------

TEST(ParseWebAddress, HttpsAnywhereHttpOnlyToThisMachine) {
    struct Case {
        const char* text;
        bool usable;
        bool secure = true;
        const char* host = "";
        std::uint16_t port = 0;
        const char* path = "";
    };
    const std::vector<Case> cases = {
        {"https://www.brimvale.example/benchmarks/framewright.inf", true, true,
         "www.brimvale.example", 443, "/benchmarks/framewright.inf"},
        {"HTTPS://WWW.Brimvale.Example:8443", true, true, "www.brimvale.example", 8443, "/"},
        {"https://host.example?x=1", true, true, "host.example", 443, "/?x=1"},
        {"https://host.example/a%20b?q=1&r=2", true, true, "host.example", 443, "/a%20b?q=1&r=2"},
        {"https://127.0.0.1:65535/x", true, true, "127.0.0.1", 65535, "/x"},
        {"http://127.0.0.1:8080/framewright.inf", true, false, "127.0.0.1", 8080,
         "/framewright.inf"},
        {"http://localhost/x", true, false, "localhost", 80, "/x"},
        {"http://LocalHost:1/x", true, false, "localhost", 1, "/x"},
        // Plain HTTP beyond this machine could be changed on the way.
        {"http://www.brimvale.example/framewright.inf", false},
        {"http://127.0.0.2/x", false},
        {"http://localhost.evil.example/x", false},
        {"http://127.0.0.1.evil.example/x", false},
        {"ftp://www.brimvale.example/x", false},
        {"file:///C:/setup.exe", false},
        {"javascript:alert(1)", false},
        {"www.brimvale.example/x", false},
        {"//www.brimvale.example/x", false},
        {"https:/www.brimvale.example/x", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user:secret@www.brimvale.example/x", false},
        {"https://user@www.brimvale.example/x", false},
        {"http://user@127.0.0.1/x", false},
        {"https://[::1]/x", false},
        {"https://host.example:0/x", false},
        {"https://host.example:65536/x", false},
        {"https://host.example:/x", false},
        {"https://host.example:80a/x", false},
        {"https://host.example:1:2/x", false},
        {"https://host .example/x", false},
        {"https://host.example/a b", false},
        {"https://host.example/a\tb", false},
        {"https://host.example/a\r\nHost: other", false},
        {"https://host.example/\x7f", false},
        {"https://host.example/caf\xE9", false},
        {"https://host.example\\@evil.example/x", false},
        {"https://host.example/x#fragment", false},
        {"https://host..example/x", false},
        {"https://.host.example/x", false},
        {"https://host.example./x", false},
        {"https://-host.example/x", false},
        {"https://host-.example/x", false},
        {"https://ho_st.example/x", false},
        {"https://host%2eexample/x", false},
    };
    for (const Case& c : cases) {
        auto address = ParseWebAddress(c.text);
        ASSERT_EQ(address.has_value(), c.usable) << "\"" << c.text << "\"";
        if (address) {
            EXPECT_EQ(address->secure, c.secure) << c.text;
            EXPECT_EQ(address->host, c.host) << c.text;
            EXPECT_EQ(address->port, c.port) << c.text;
            EXPECT_EQ(address->path, c.path) << c.text;
        }
    }
}

TEST(ParseWebAddress, RefusesNulBytesAndOverlongAddresses) {
    EXPECT_FALSE(ParseWebAddress(std::string_view("https://a.example/\0x", 20)));
    std::string longest = "https://host.example/";
    longest += std::string(2048 - longest.size(), 'p');
    EXPECT_TRUE(ParseWebAddress(longest));
    EXPECT_FALSE(ParseWebAddress(longest + "p"));
    std::string longLabel = "https://" + std::string(64, 'h') + ".example/";
    EXPECT_FALSE(ParseWebAddress(longLabel));
}

TEST(ResolveRedirect, EveryStepObeysTheAddressRules) {
    const WebAddress secure = *ParseWebAddress("https://www.brimvale.example/a/b.inf");
    const WebAddress loopback = *ParseWebAddress("http://127.0.0.1:8080/a/b.inf");
    struct Case {
        const char* name;
        const WebAddress& from;
        const char* location;
        std::optional<std::string> expected;  // as "scheme://host:port/path"
    };
    const std::vector<Case> cases = {
        {"absolute https", secure, "https://cdn.example/f.exe", "https://cdn.example:443/f.exe"},
        {"path on the same server", secure, "/files/f.exe?x=1",
         "https://www.brimvale.example:443/files/f.exe?x=1"},
        {"path on this machine", loopback, "/real.inf", "http://127.0.0.1:8080/real.inf"},
        {"this machine to https", loopback, "https://cdn.example/f", "https://cdn.example:443/f"},
        {"down to http elsewhere", secure, "http://cdn.example/f.exe", std::nullopt},
        {"down to http on this machine", secure, "http://127.0.0.1/f.exe", std::nullopt},
        {"this machine to http elsewhere", loopback, "http://cdn.example/f", std::nullopt},
        {"scheme-relative", secure, "//cdn.example/f.exe", std::nullopt},
        {"relative path", secure, "f.exe", std::nullopt},
        {"empty", secure, "", std::nullopt},
        {"other scheme", secure, "ftp://cdn.example/f.exe", std::nullopt},
        {"credentials", secure, "https://u:p@cdn.example/f.exe", std::nullopt},
        {"blank in path", secure, "/a b", std::nullopt},
        {"non-ASCII", secure, "/caf\x80", std::nullopt},
    };
    for (const Case& c : cases) {
        auto next = ResolveRedirect(c.from, c.location);
        ASSERT_EQ(next.has_value(), c.expected.has_value()) << c.name;
        if (next) {
            EXPECT_EQ(AddressText(*next), *c.expected) << c.name;
        }
    }
}

// ---- Where the information file comes from ----------------------------------

TEST(ChooseUpdateInfoAddress, EnvironmentThenFileThenBuiltIn) {
    const std::string builtIn = "https://www.brimvale.example/benchmarks/framewright.inf";
    struct Case {
        const char* name;
        std::optional<std::string_view> environment;
        std::optional<std::string_view> file;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"nothing set", std::nullopt, std::nullopt, builtIn},
        {"file only", std::nullopt, "https://file.example/f.inf\r\n", "https://file.example/f.inf"},
        {"environment wins", "https://env.example/e.inf", "https://file.example/f.inf",
         "https://env.example/e.inf"},
        {"blank environment falls through", " \t", "https://file.example/f.inf",
         "https://file.example/f.inf"},
        {"empty environment falls through", "", std::nullopt, builtIn},
        {"blank file falls through", std::nullopt, "\r\n  \r\n", builtIn},
        {"empty file falls through", std::nullopt, "", builtIn},
        {"first non-blank line of the file", std::nullopt,
         "\xEF\xBB\xBF\r\n  http://127.0.0.1:9/u.inf  \r\nhttps://second.example/\r\n",
         "http://127.0.0.1:9/u.inf"},
        {"environment trimmed", "  https://env.example/e.inf\n", std::nullopt,
         "https://env.example/e.inf"},
        // Taken as it stands: the check then refuses it rather than going elsewhere.
        {"unusable environment is kept", "http://elsewhere.example/x.inf",
         "https://file.example/f.inf", "http://elsewhere.example/x.inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseUpdateInfoAddress(c.environment, c.file), c.expected) << c.name;
    }
}

// ---- Information files -------------------------------------------------------

const std::string kHash = "e34210a6de4f653edf588301431c3d69a633638cbf587345cc50a7fed9f38f4c";

std::string InfoFile(const std::string& version, const std::string& url, const std::string& hash) {
    return "version=" + version + "\r\nurl=" + url + "\r\nsha256=" + hash + "\r\n";
}

TEST(ParseUpdateInfo, ReadsWellFormedFiles) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string url = "https://www.brimvale.example/files/framewright-setup.exe";
    const std::vector<Case> cases = {
        {"plain", InfoFile("1.2.0.0", url, kHash)},
        {"LF only and other order", "sha256=" + kHash + "\nurl=" + url + "\nversion=1.2.0.0"},
        {"blanks, comments, unknown keys, byte-order mark",
         "\xEF\xBB\xBF# Framewright\r\n\r\n; released today\r\n  Version = 1.2.0.0 \r\n"
         "URL=\t" +
             url + "\r\nnotes=Faster, caf\xE9\r\nSHA256=" + kHash + "\r\n"},
        {"upper-case hash",
         InfoFile("1.2.0.0", url,
                  "E34210A6DE4F653EDF588301431C3D69A633638CBF587345CC50A7FED9F38F4C")},
    };
    for (const Case& c : cases) {
        UpdateInfoParse parsed = ParseUpdateInfo(c.text);
        ASSERT_TRUE(parsed.info.has_value()) << c.name;
        EXPECT_EQ(parsed.error, UpdateInfoError::None) << c.name;
        EXPECT_EQ(parsed.info->version, "1.2.0.0") << c.name;
        EXPECT_EQ(parsed.info->url, url) << c.name;
        EXPECT_EQ(parsed.info->address.host, "www.brimvale.example") << c.name;
        EXPECT_EQ(parsed.info->address.path, "/files/framewright-setup.exe") << c.name;
        EXPECT_EQ(parsed.info->sha256, kHash) << c.name;
    }
}

TEST(ParseUpdateInfo, RejectsHostileFilesAsAWhole) {
    const std::string url = "https://www.brimvale.example/setup.exe";
    struct Case {
        const char* name;
        std::string text;
        UpdateInfoError error;
    };
    std::string padded = InfoFile("2.0", url, kHash);
    padded += "# " + std::string(64 * 1024, 'x') + "\r\n";
    const std::vector<Case> cases = {
        {"empty", "", UpdateInfoError::MissingKey},
        {"junk", "<html><body>Not found</body></html>", UpdateInfoError::MalformedLine},
        {"binary", std::string("version=2.0\r\n\x01\x02\x03", 16), UpdateInfoError::NotText},
        {"NUL inside a value",
         std::string("version=2.0\0", 12) + "\r\nurl=" + url + "\r\nsha256=" + kHash,
         UpdateInfoError::NotText},
        {"over 64 KiB", padded, UpdateInfoError::TooLarge},
        {"no version", "url=" + url + "\r\nsha256=" + kHash, UpdateInfoError::MissingKey},
        {"no url", "version=2.0\r\nsha256=" + kHash, UpdateInfoError::MissingKey},
        {"no hash", "version=2.0\r\nurl=" + url, UpdateInfoError::MissingKey},
        {"twice a version", InfoFile("2.0", url, kHash) + "version=3.0\r\n",
         UpdateInfoError::DuplicateKey},
        {"twice a url, case differs", InfoFile("2.0", url, kHash) + "URL=" + url,
         UpdateInfoError::DuplicateKey},
        {"key with blanks", "my version=2.0\r\n" + InfoFile("2.0", url, kHash),
         UpdateInfoError::MalformedLine},
        {"no key", "=2.0\r\n" + InfoFile("2.0", url, kHash), UpdateInfoError::MalformedLine},
        {"version too big", InfoFile("9999999999.x", url, kHash), UpdateInfoError::BadVersion},
        {"version a word", InfoFile("latest", url, kHash), UpdateInfoError::BadVersion},
        {"version empty", InfoFile("", url, kHash), UpdateInfoError::BadVersion},
        {"version a list", InfoFile("[2,0]", url, kHash), UpdateInfoError::BadVersion},
        {"url plain http", InfoFile("2.0", "http://www.brimvale.example/setup.exe", kHash),
         UpdateInfoError::BadAddress},
        {"url ftp", InfoFile("2.0", "ftp://www.brimvale.example/setup.exe", kHash),
         UpdateInfoError::BadAddress},
        {"url a local file", InfoFile("2.0", "C:\\setup.exe", kHash), UpdateInfoError::BadAddress},
        {"url empty", InfoFile("2.0", "", kHash), UpdateInfoError::BadAddress},
        {"hash short", InfoFile("2.0", url, kHash.substr(1)), UpdateInfoError::BadHash},
        {"hash long", InfoFile("2.0", url, kHash + "0"), UpdateInfoError::BadHash},
        {"hash not hex",
         InfoFile("2.0", url, "g34210a6de4f653edf588301431c3d69a633638cbf587345cc50a7fed9f38f4c"),
         UpdateInfoError::BadHash},
        {"hash a number", InfoFile("2.0", url, "12345"), UpdateInfoError::BadHash},
        {"hash with blank inside",
         InfoFile("2.0", url, kHash.substr(0, 32) + " " + kHash.substr(32)),
         UpdateInfoError::BadHash},
    };
    for (const Case& c : cases) {
        UpdateInfoParse parsed = ParseUpdateInfo(c.text);
        EXPECT_FALSE(parsed.info.has_value()) << c.name;
        EXPECT_EQ(parsed.error, c.error) << c.name;
    }
}

TEST(ParseUpdateInfo, AcceptsAFileOfExactly64KiB) {
    std::string text = InfoFile("2.0", "https://www.brimvale.example/setup.exe", kHash) + "# ";
    text += std::string(64 * 1024 - text.size(), 'x');
    ASSERT_EQ(text.size(), 65536u);
    EXPECT_TRUE(ParseUpdateInfo(text).info.has_value());
}

// ---- The decision ---------------------------------------------------------------

TEST(DecideUpdate, OffersOnlyAStrictlyNewerValidVersion) {
    const std::string url = "https://www.brimvale.example/setup.exe";
    enum Kind { kNoUpdate, kNewer, kInvalid };
    struct Case {
        const char* name;
        std::string info;
        const char* installed;
        Kind expected;
    };
    const std::vector<Case> cases = {
        {"newer", InfoFile("1.0.0.1", url, kHash), "1.0.0.0", kNewer},
        {"newer, fewer parts", InfoFile("1.1", url, kHash), "1.0.0.0", kNewer},
        {"same", InfoFile("1.0.0.0", url, kHash), "1.0.0.0", kNoUpdate},
        {"same, fewer parts", InfoFile("1", url, kHash), "1.0.0.0", kNoUpdate},
        {"older", InfoFile("0.9", url, kHash), "1.0.0.0", kNoUpdate},
        {"hostile version", InfoFile("9999999999.x", url, kHash), "1.0.0.0", kInvalid},
        {"junk", "\x89PNG\r\n", "1.0.0.0", kInvalid},
        {"our own version unknown", InfoFile("2.0", url, kHash), "Value Not Available", kInvalid},
        {"our own version empty", InfoFile("2.0", url, kHash), "", kInvalid},
    };
    for (const Case& c : cases) {
        UpdateDecision decision = DecideUpdate(c.info, c.installed);
        Kind kind = std::holds_alternative<NewerVersion>(decision) ? kNewer
                    : std::holds_alternative<NoUpdate>(decision)   ? kNoUpdate
                                                                   : kInvalid;
        EXPECT_EQ(kind, c.expected) << c.name;
    }
    auto newer = std::get<NewerVersion>(
        DecideUpdate(InfoFile("1.2", url, "E3" + kHash.substr(2)), "1.0.0.0"));
    EXPECT_EQ(newer.version, "1.2");
    EXPECT_EQ(newer.url, url);
    EXPECT_EQ(newer.address.path, "/setup.exe");
    EXPECT_EQ(newer.sha256, kHash);
}

// ---- The downloaded installer --------------------------------------------------

TEST(DownloadCheck, VerifiesTheHashAndStopsAtTheCap) {
    const std::string hashOfInstaller = kHash;  // of "installer bytes"
    {
        DownloadCheck check(hashOfInstaller, 15);
        EXPECT_TRUE(check.Add("installer"));
        EXPECT_TRUE(check.Add(" bytes"));  // exactly at the cap
        EXPECT_EQ(check.Size(), 15u);
        EXPECT_TRUE(check.Verify());
    }
    {
        DownloadCheck check("E34210A6DE4F653EDF588301431C3D69A633638CBF587345CC50A7FED9F38F4C",
                            100);
        EXPECT_TRUE(check.Add("installer bytes"));
        EXPECT_TRUE(check.Verify()) << "upper-case expected hash";
    }
    {
        DownloadCheck check(hashOfInstaller, 14);
        EXPECT_TRUE(check.Add("installer"));
        EXPECT_FALSE(check.Add(" bytes"));
        EXPECT_FALSE(check.Add(""));  // stays refused
        EXPECT_FALSE(check.Verify());
    }
    {
        DownloadCheck check(hashOfInstaller, 100);
        EXPECT_TRUE(check.Add("installer bytez"));
        EXPECT_FALSE(check.Verify());
    }
    EXPECT_EQ(kMaxDownloadBytes, 536870912u);
    EXPECT_EQ(kMaxUpdateInfoBytes, 65536u);
}

TEST(InstallerFileName, KeepsPlainInstallerNamesOnly) {
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"/files/framewright-setup.exe", "framewright-setup.exe"},
        {"/framewright_1.2.MSI?token=abc/def", "framewright_1.2.MSI"},
        {"/setup.cmd", "setup.cmd"},
        {"/setup.bat", "setup.bat"},
        {"/", std::nullopt},
        {"/files/", std::nullopt},
        {"/download?file=setup.exe", std::nullopt},
        {"/setup", std::nullopt},
        {"/setup.zip", std::nullopt},
        {"/setup.exe.lnk", std::nullopt},
        {"/.exe", std::nullopt},
        {"/setup%2Eexe", std::nullopt},
        {"/..%5Csetup.exe", std::nullopt},
        {"/con.exe", std::nullopt},
        {"/LPT1.exe", std::nullopt},
        {"/nul.setup.exe", std::nullopt},
        {"/console.exe", "console.exe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstallerFileName(c.path), c.expected) << c.path;
    }
    const std::string longest = std::string(96, 'a') + ".exe";
    EXPECT_EQ(InstallerFileName("/files/" + longest), longest);
    EXPECT_EQ(InstallerFileName("/files/a" + longest), std::nullopt);
}

}  // namespace
}  // namespace fw
