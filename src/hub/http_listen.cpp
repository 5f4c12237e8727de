#include "hub/http_listen.h"

#include <sys/socket.h>

namespace fw::hub {

int BindWithFullQueue(httplib::Server& server, const std::string& host, int port) {
    // The library listens with a queue of 5: a burst of rigs uploading at once
    // overflows it, and each connection turned away waits a second for the
    // retry of its first packet. Its socket is noted as it is made and
    // listened on again with the system's full queue.
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    const int bound =
        port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    server.set_socket_options(httplib::default_socket_options);
    if (bound >= 0 && listening != INVALID_SOCKET) {
        ::listen(listening, SOMAXCONN);
    }
    return bound;
}

}  // namespace fw::hub
