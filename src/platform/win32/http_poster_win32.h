#pragma once
// Posts results to the hub with WinHTTP, synchronously, on the calling
// (background) thread: through the system's proxy settings, every wait bounded
// by a timeout, the stop token looked at between steps.
#include <memory>
#include <stop_token>
#include <string>

#include "platform/http_poster.h"

namespace fw::win32 {

// One poster serves one thread at a time. It keeps its session and its last
// connection, so that a full outbox goes over one kept-alive connection
// rather than one per result.
class WinHttpPoster final : public HttpPoster {
public:
    explicit WinHttpPoster(std::stop_token stop);
    ~WinHttpPoster() override;
    WinHttpPoster(const WinHttpPoster&) = delete;
    WinHttpPoster& operator=(const WinHttpPoster&) = delete;

    HttpAnswer Post(const WebAddress& address, const std::vector<HttpHeader>& headers,
                    std::string_view body, std::uint64_t maxAnswerBytes) override;

private:
    struct Connection;
    // The connection to the address's server, made when there is none yet or
    // the last one went elsewhere; null when none can be made.
    void* ConnectionTo(const WebAddress& address);

    std::stop_token stop_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace fw::win32
