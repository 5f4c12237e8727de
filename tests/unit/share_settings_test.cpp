/*
 * Tests the hub-address parser, the share settings and the reading of the hub's HTTP answers, with
 * a fake registry and a fake secret protector standing in for the system. The fixture chains
 * FakeRegistry into SettingsStore into ShareSettings, so every value a setter writes can be read
 * back as raw registry text. The answer test runs one table of HTTP answers through
 * ReadUploadAnswer and checks each outcome, reason, retry delay and page address.
 */
#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_file_system.h"
#include "fakes/fake_hub.h"
#include "fakes/fake_platform.h"
#include "settings/settings_store.h"
#include "share/hub_address.h"
#include "share/hub_answer.h"
#include "share/share_settings.h"

namespace fw::testing {
namespace {

// The registry key under which every share value lands; the tests read and plant values there
// directly with Get and Set.
constexpr const char* kKey = "\\SOFTWARE\\Brimvale\\Tallyrun";
// A 64-character token, so a leak can be spotted by its full text or by its first ten characters.
const std::string kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Members are built in declaration order, so the registry exists before the store that refers to
// it, and the store and protector exist before the settings; the key is added in the body, before
// any test writes.
struct Fixture {
    FakeRegistry registry;
    SettingsStore store{registry};
    FakeSecretProtector protector;
    ShareSettings settings{store, protector};
    Fixture() { registry.AddKey(kKey); }
};

TEST(HubAddress, AcceptsHttpAndHttpsOnly) {
    struct Case {
        const char* text;
        const char* key;  // "" when refused
    };
    // Refused cases cover another scheme, no scheme, user and password, a query, a space in the
    // host and empty text.
    const Case cases[] = {
        {"https://hub.example.org", "https://hub.example.org:443/"},
        {"HTTP://Hub.Lab:80", "http://hub.lab:80/"},
        {"http://192.168.1.20:8080/", "http://192.168.1.20:8080/"},
        {"http://127.0.0.1:8080/team", "http://127.0.0.1:8080/team/"},
        {"ftp://hub.example.org/", ""},
        {"hub.example.org", ""},
        {"https://user:pw@hub.example.org/", ""},
        {"https://hub.example.org/?x=1", ""},
        {"https://hub example.org/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto hub = ParseHubAddress(c.text);
        // A refused address gives no value, which compares as "" and so matches the empty key of
        // the refused rows.
        EXPECT_EQ(hub ? HubAddressKey(*hub) : "", c.key);
    }
}

// Each value is stored the moment it changes, as text; a wrong address is
// refused and leaves the stored one alone.
TEST(ShareSettings, StoresEachValueAsText) {
    Fixture f;
    // A fresh store has upload-after-run off.
    EXPECT_FALSE(f.settings.UploadAfterRun());
    EXPECT_TRUE(f.settings.SetHubAddress("http://127.0.0.1:8080/"));
    // "hub:8080" is refused, and the writes below show it left no ShareHub entry of its own.
    EXPECT_FALSE(f.settings.SetHubAddress("hub:8080"));
    f.settings.SetUploadAfterRun(true);
    f.settings.SetIncludeNote(true);
    // Writes are kept in order as name=value text, with true stored as "1".
    EXPECT_EQ(f.registry.writes, (std::vector<std::string>{"ShareHub=http://127.0.0.1:8080/",
                                                           "ShareAfterRun=1", "ShareNote=1"}));
    EXPECT_EQ(f.settings.HubAddressText(), "http://127.0.0.1:8080/");
    EXPECT_TRUE(f.settings.UploadAfterRun());
    EXPECT_TRUE(f.settings.IncludeNote());
}

// The consent is kept per hub, whatever the spelling of its address.
TEST(ShareSettings, ConsentBelongsToOneHub) {
    Fixture f;
    const WebAddress first = *ParseHubAddress("http://hub.lab:8080/");
    const WebAddress second = *ParseHubAddress("https://hub.example.org/");
    EXPECT_FALSE(f.settings.HasConsent(first));
    f.settings.GiveConsent(first);
    // The same hub spelled in capitals and without a slash is not added twice, as the stored list
    // at the end shows.
    f.settings.GiveConsent(*ParseHubAddress("HTTP://HUB.LAB:8080"));
    EXPECT_TRUE(f.settings.HasConsent(first));
    EXPECT_FALSE(f.settings.HasConsent(second));
    f.settings.GiveConsent(second);
    EXPECT_TRUE(f.settings.HasConsent(first));
    EXPECT_TRUE(f.settings.HasConsent(second));
    // Consent is one text of normalised keys separated by a space, in the order they were given.
    EXPECT_EQ(f.registry.Get(kKey, "ShareConsent"),
              "http://hub.lab:8080/ https://hub.example.org:443/");
}

// The token is stored protected only, shown only by its ends, and a new one
// lifts the refusal of the old.
TEST(ShareSettings, TheTokenIsKeptProtected) {
    Fixture f;
    f.settings.SetHubAddress("http://127.0.0.1:8080/");
    ASSERT_TRUE(f.settings.SetToken(kToken));
    EXPECT_EQ(f.settings.Token(), kToken);
    // The hint keeps only the first four and last four characters.
    EXPECT_EQ(f.settings.TokenHint(), "0123...cdef");
    // No registry write holds the token or even its first ten characters, so only the protected
    // form is stored.
    for (const std::string& write : f.registry.writes) {
        EXPECT_EQ(write.find(kToken), std::string::npos) << write;
        EXPECT_EQ(write.find("0123456789"), std::string::npos) << write;
    }
    f.settings.SetTokenRefused(true);
    // Storing a new token clears the refused flag that the previous one carried.
    ASSERT_TRUE(f.settings.SetToken("fedcba9876543210fedcba9876543210"));
    EXPECT_FALSE(f.settings.TokenRefused());
    // The target joins the stored address and the opened token.
    const auto target = f.settings.Target();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->token, "fedcba9876543210fedcba9876543210");

    // A token the system would not protect, or one that would break the
    // request's header, is not stored.
    f.protector.refuse = true;
    EXPECT_FALSE(f.settings.SetToken("another"));
    f.protector.refuse = false;
    // Carriage return, line feed and spaces are refused, so the token cannot add a header line to
    // the request.
    EXPECT_FALSE(f.settings.SetToken("abc\r\nX-Evil: 1"));
    EXPECT_FALSE(f.settings.SetToken("two words"));
    // Failed attempts leave the last good token in place.
    EXPECT_EQ(f.settings.Token(), "fedcba9876543210fedcba9876543210");

    // Forget drops both the token and the hub address, so no target can be built.
    f.settings.Forget();
    EXPECT_FALSE(f.settings.HasToken());
    EXPECT_EQ(f.settings.HubAddressText(), "");
    EXPECT_FALSE(f.settings.Target());
}

// A stored token this machine cannot open gives no target rather than an
// upload without it.
TEST(ShareSettings, AnUnreadableTokenGivesNoTarget) {
    Fixture f;
    f.settings.SetHubAddress("http://127.0.0.1:8080/");
    // Plain text planted as the stored token stands for one protected on another machine; the
    // protector cannot open it.
    f.registry.Set(kKey, "ShareToken", "copied from another PC");
    EXPECT_FALSE(f.settings.Target());
}

// The hub's answers, each to its outcome; garbage is no answer.
TEST(HubAnswer, EachStatusHasItsOutcome) {
    // The two bodies differ only in already_stored, which decides Stored against AlreadyStored.
    const std::string stored =
        R"({"id": "a", "url": "http://hub/results/a", "already_stored": false, "flags": []})";
    const std::string again =
        R"({"id": "a", "url": "http://hub/results/a", "already_stored": true, "flags": []})";
    struct Case {
        const char* name;
        // The answer holds whether any reply came, the status, the body and the Retry-After text.
        HttpAnswer answer;
        UploadOutcome outcome;
        const char* reason;
        int retryAfter;
    };
    // 401 and 403 mean the token was refused, other 4xx mean the result was refused, and 429, 5xx
    // and no reply mean unreachable; a body's field and reason are joined ("options.note is
    // long?", with the control character replaced), otherwise the status is named; a numeric
    // Retry-After is kept and a date gives 0; a success needs an http page address and an
    // already_stored flag that fits the status.
    const Case cases[] = {
        {"stored", {true, 201, stored, ""}, UploadOutcome::Stored, "", 0},
        {"already", {true, 200, again, ""}, UploadOutcome::AlreadyStored, "", 0},
        {"200 claiming new",
         {true, 200, stored, ""},
         UploadOutcome::Unreachable,
         "the answer was no hub's",
         0},
        {"201 without url",
         {true, 201, R"({"already_stored": false})", ""},
         UploadOutcome::Unreachable,
         "the answer was no hub's",
         0},
        {"201 with a script url",
         {true, 201, R"x({"url": "javascript:alert(1)", "already_stored": false})x", ""},
         UploadOutcome::Unreachable,
         "the answer was no hub's",
         0},
        {"portal page",
         {true, 200, "<html></html>", ""},
         UploadOutcome::Unreachable,
         "the answer was no hub's",
         0},
        {"no answer", {false, 0, "", ""}, UploadOutcome::Unreachable, "no answer", 0},
        {"busy",
         {true, 503, R"({"status":503,"field":"","reason":"database down"})", "5"},
         UploadOutcome::Unreachable,
         "database down",
         5},
        {"too many",
         {true, 429, "", "120"},
         UploadOutcome::Unreachable,
         "the hub answered 429",
         120},
        {"retry date",
         {true, 503, "", "Wed, 21 Oct 2026 07:28:00 GMT"},
         UploadOutcome::Unreachable,
         "the hub answered 503",
         0},
        {"revoked",
         {true, 401, R"({"status":401,"field":"Authorization","reason":"is revoked"})", ""},
         UploadOutcome::TokenRefused,
         "the rig token is revoked",
         0},
        {"unknown token, said as a sentence",
         {true, 401,
          R"({"status":401,"field":"Authorization","reason":"the rig token is unknown or revoked"})",
          ""},
         UploadOutcome::TokenRefused,
         "the rig token is unknown or revoked",
         0},
        {"forbidden", {true, 403, "", ""}, UploadOutcome::TokenRefused, "the hub answered 403", 0},
        {"unsound",
         {true, 422, R"({"status":422,"field":"options.note","reason":"is long\u0007"})", ""},
         UploadOutcome::Refused,
         "options.note is long?",
         0},
        {"too large", {true, 413, "{}", ""}, UploadOutcome::Refused, "the hub answered 413", 0},
        {"conflict",
         {true, 409, R"({"field":"result_id","reason":"is taken"})", ""},
         UploadOutcome::Refused,
         "result_id is taken",
         0},
        {"not json", {true, 400, "nope", ""}, UploadOutcome::Refused, "the hub answered 400", 0},
        {"server error",
         {true, 500, "", ""},
         UploadOutcome::Unreachable,
         "the hub answered 500",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UploadAnswer answer = ReadUploadAnswer(c.answer);
        EXPECT_EQ(answer.outcome, c.outcome);
        EXPECT_EQ(answer.reason, c.reason);
        EXPECT_EQ(answer.retryAfterSeconds, c.retryAfter);
        const bool sent =
            c.outcome == UploadOutcome::Stored || c.outcome == UploadOutcome::AlreadyStored;
        // A page address is given only when the hub took the result.
        EXPECT_EQ(answer.pageUrl, sent ? "http://hub/results/a" : "");
    }
}

}  // namespace
}  // namespace fw::testing
