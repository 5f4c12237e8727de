#pragma once
// Posts results to the hub with WinHTTP, synchronously, on the calling
// (background) thread: through the system's proxy settings, every wait bounded
// by a timeout, the stop token looked at between steps.
#include <stop_token>

#include "platform/http_poster.h"

namespace fw::win32 {

class WinHttpPoster final : public HttpPoster {
public:
    explicit WinHttpPoster(std::stop_token stop) : stop_(std::move(stop)) {}

    HttpAnswer Post(const WebAddress& address, const std::vector<HttpHeader>& headers,
                    std::string_view body, std::uint64_t maxAnswerBytes) override;

private:
    std::stop_token stop_;
};

}  // namespace fw::win32
