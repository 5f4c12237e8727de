#pragma once
// The HTTP side of the hub (cpp-httplib): routes to HubService, the body cap,
// time-outs for slow clients, the security headers, and 503 whenever the
// database cannot be reached.
#include <functional>
#include <string>

#include "hub/hub_service.h"

namespace fw::hub {

inline constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// A client that sends nothing for this long is cut off.
inline constexpr int kReadTimeoutSeconds = 10;

struct ListenAddress {
    std::string host = "127.0.0.1";
    int port = 8080;
};

// "HOST:PORT", port 0 to 65535; none for anything else.
std::optional<ListenAddress> ParseListen(const std::string& text);

// Serves until Stop() is called from another thread or a signal handler's
// thread. `ready` gets the address actually bound (port 0 picks one).
class HubServer {
public:
    HubServer(ResultStore& store, int uploadsPerMinute);
    ~HubServer();
    HubServer(const HubServer&) = delete;
    HubServer& operator=(const HubServer&) = delete;

    // False when the address cannot be bound.
    bool Serve(const ListenAddress& address, const std::function<void(const std::string&)>& ready);
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw::hub
