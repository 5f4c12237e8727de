#pragma once
// Binding the hub's HTTP server so that a burst of clients is queued, not
// turned away.
#include <httplib.h>

#include <string>

namespace fw::hub {

// Binds `server` to host:port (port 0: a free one) and lets the system queue
// as many connections not yet accepted as it allows; the port bound, or -1.
int BindWithFullQueue(httplib::Server& server, const std::string& host, int port);

}  // namespace fw::hub
