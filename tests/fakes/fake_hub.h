#pragma once
// A results hub in memory behind the POST seam: it keeps each result once,
// by the name the real hub uses, and answers as a test tells it to — stored,
// a status of its choice, no answer, or no answer after it stored.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/http_poster.h"
#include "platform/secret_protector.h"

namespace fw::testing {

enum class HubBehaviour {
    Normal,          // 201, or 200 for a result it has
    NoAnswer,        // unreachable: nothing stored
    LostAfterStore,  // stores, then the answer never arrives
    Busy,            // 503 with Retry-After: 5
    TooMany,         // 429
    TokenRevoked,    // 401
    Unsound,         // 422 naming a field
    Garbage,         // 200 with a body no hub writes
};

class FakeHub : public HttpPoster {
public:
    // The token the hub knows; "" lets anonymous uploads in.
    std::string token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    // Answers for the next posts, first first; Normal once they are used up.
    std::deque<HubBehaviour> script;

    // Result key -> body, as stored.
    std::map<std::string, std::string> stored;
    // Keys whose stored or already-stored answer reached the client.
    std::set<std::string> acknowledged;
    // Every post, in order: its key ("?" when the body is no result).
    std::vector<std::string> posts;
    // The headers of the last post.
    std::vector<HttpHeader> lastHeaders;
    std::string lastAddress;

    HttpAnswer Post(const WebAddress& address, const std::vector<HttpHeader>& headers,
                    std::string_view body, std::uint64_t maxAnswerBytes) override;
};

// Turns a secret into something else reversibly, as the system's protection
// does, so that a test can tell the token never lies in the clear.
class FakeSecretProtector : public SecretProtector {
public:
    bool refuse = false;
    std::optional<std::string> Protect(std::string_view secret) override;
    std::optional<std::string> Unprotect(std::string_view protectedText) override;
};

}  // namespace fw::testing
