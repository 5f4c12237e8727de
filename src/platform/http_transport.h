#pragma once
// Fetching a web address over HTTP(S), shared by the update check and the news
// window. A fetch is synchronous: callers run it on a thread of their own.
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/web_address.h"

namespace fw {

enum class FetchResult {
    Ok,
    Unreachable,  // no name resolution, no connection, a timeout, a broken transfer
    HttpError,    // the server answered with anything but 200
    TooLarge,     // more than the allowed bytes were announced or sent
    Refused,      // the sink refused a piece, or a redirect led to an unusable address
    Cancelled,
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // GET of `address`; the body is handed to `sink` piece by piece as it arrives.
    virtual FetchResult Fetch(const WebAddress& address, std::uint64_t maxBytes,
                              const std::function<bool(std::string_view)>& sink) = 0;
};

}  // namespace fw
