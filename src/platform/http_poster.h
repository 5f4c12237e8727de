#pragma once
// Sending one request body to a web address and reading the answer, for the
// upload of results. A post is synchronous: callers run it on a thread of their
// own, never on the window's.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/web_address.h"

namespace fw {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpAnswer {
    // False when no answer came: no name resolution, no connection, a timeout,
    // a broken transfer, an answer larger than allowed.
    bool answered = false;
    int status = 0;
    std::string body;
    // The server's Retry-After header as sent, "" when it sent none.
    std::string retryAfter;
};

class HttpPoster {
public:
    virtual ~HttpPoster() = default;
    // POST of `body` to `address` with the headers given; no redirect is
    // followed (a request body and its token go only where they were sent).
    virtual HttpAnswer Post(const WebAddress& address, const std::vector<HttpHeader>& headers,
                            std::string_view body, std::uint64_t maxAnswerBytes) = 0;
};

}  // namespace fw
