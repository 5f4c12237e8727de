/*
 * Answers each upload to the fake hub from a test's script, and for a normal answer checks the
 * bearer token and the body before keeping the body under its result key. Post first records the
 * headers, the address and the key of every post, so tests can inspect even refused ones. The
 * script's front entry picks the answer, and each failure entry returns before anything is stored.
 * The secret protector turns a secret into a prefixed hex text and back.
 */
#include "fakes/fake_hub.h"

#include "results/result_file.h"
#include "results/result_id.h"

namespace fw::testing {

namespace {

HttpAnswer Answer(int status, std::string body, std::string retryAfter = {}) {
    return HttpAnswer{true, status, std::move(body), std::move(retryAfter)};
}

std::string PageOf(const std::string& key) {
    return "http://hub.test/results/" + key;
}

}  // namespace

HttpAnswer FakeHub::Post(const WebAddress& address, const std::vector<HttpHeader>& headers,
                         std::string_view body, std::uint64_t) {
    lastHeaders = headers;
    lastAddress = AddressText(address);
    const ResultReadResult read = ReadResultJson(body, "upload");
    // A body that does not read as a result is listed as "?" and later refused with 422, unless a
    // scripted failure answers first.
    const std::string key = read.record ? ResultKey(*read.record, body) : "?";
    posts.push_back(key);

    // An empty script makes every post Normal.
    HubBehaviour behaviour = HubBehaviour::Normal;
    if (!script.empty()) {
        behaviour = script.front();
        script.pop_front();
    }
    switch (behaviour) {
        case HubBehaviour::NoAnswer:
            return HttpAnswer{};
        case HubBehaviour::Busy:
            return Answer(503, R"({"status": 503, "field": "", "reason": "database down"})", "5");
        case HubBehaviour::TooMany:
            return Answer(429, R"({"status": 429, "field": "", "reason": "slow down"})", "60");
        case HubBehaviour::TokenRevoked:
            return Answer(401,
                          R"({"status": 401, "field": "Authorization", "reason": "is revoked"})");
        case HubBehaviour::Unsound:
            return Answer(
                422, R"({"status": 422, "field": "resolutions[0].size", "reason": "is no size"})");
        case HubBehaviour::Garbage:
            return Answer(200, "<html>Welcome to the hotel network</html>");
        case HubBehaviour::Normal:
        case HubBehaviour::LostAfterStore:
            break;
    }
    // With an empty token, a post without an Authorization header passes. Any Authorization header
    // must equal "Bearer " followed by the token, and when several are sent the last one decides.
    bool tokenFine = token.empty();
    for (const HttpHeader& header : headers) {
        if (header.name == "Authorization") {
            tokenFine = header.value == "Bearer " + token;
        }
    }
    if (!tokenFine) {
        return Answer(401, R"({"status": 401, "field": "Authorization", "reason": "is unknown"})");
    }
    if (!read.record) {
        return Answer(422, R"({"status": 422, "field": "", "reason": "is no result"})");
    }
    // A repeated key keeps the first body and answers 200 with already_stored true instead of 201.
    const bool already = stored.count(key) > 0;
    if (!already) {
        stored[key] = std::string(body);
    }
    // LostAfterStore keeps the body but gives an empty answer and leaves the key out of
    // acknowledged, so a retry finds it already stored.
    if (behaviour == HubBehaviour::LostAfterStore) {
        return HttpAnswer{};
    }
    acknowledged.insert(key);
    return Answer(already ? 200 : 201, "{\"id\": \"x\", \"url\": \"" + PageOf(key) +
                                           "\", \"already_stored\": " +
                                           (already ? "true" : "false") + ", \"flags\": []}");
}

std::optional<std::string> FakeSecretProtector::Protect(std::string_view secret) {
    if (refuse) {
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "sealed:";
    for (char c : secret) {
        // Each byte is XORed with a fixed mask and written as two lowercase hex digits after
        // "sealed:", so a 3-byte secret becomes 7 + 6 = 13 characters.
        const auto byte = static_cast<unsigned char>(c ^ 0x5A);
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

std::optional<std::string> FakeSecretProtector::Unprotect(std::string_view protectedText) {
    // The prefix is 7 characters and each byte adds 2, so only odd lengths can be sealed text: 13
    // passes, 12 is refused.
    if (!protectedText.starts_with("sealed:") || protectedText.size() % 2 == 0) {
        return std::nullopt;
    }
    std::string secret;
    for (std::size_t i = 7; i + 1 < protectedText.size(); i += 2) {
        const std::string pair(protectedText.substr(i, 2));
        secret += static_cast<char>(std::stoi(pair, nullptr, 16) ^ 0x5A);
    }
    return secret;
}

}  // namespace fw::testing
