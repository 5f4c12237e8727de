/*
 * Runs the hub's HTTP server. Each route turns the library's request into a HubRequest, calls one
 * HubService method and writes back its HubAnswer, inside a guard that maps store outages to 503
 * and other exceptions to 500. Errors the library makes itself get the same JSON body, and every
 * answer gets the same security headers. Construction sets limits and routes; Serve binds, reports
 * the address through its callback and then blocks until Stop.
 */
#include "hub/hub_server.h"

#include <httplib.h>

#include "hub/http_listen.h"
#include "hub/hub_error.h"
#include "hub/page_html.h"

namespace fw::hub {
namespace {

// Allows styles, images, scripts and form targets only from the hub itself, and forbids framing
// the pages anywhere.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; style-src 'self'; img-src 'self'; script-src 'self'; form-action 'self'; "
    "frame-ancestors 'none'; base-uri 'none'";

HubRequest RequestOf(const httplib::Request& req, bool withQuery = true) {
    HubRequest out;
    out.authorization = req.get_header_value("Authorization");
    out.clientAddress = req.remote_addr;
    const std::string host = req.get_header_value("Host");
    // A Host header is only trusted when it could be an address at all.
    bool plain = !host.empty() && host.size() < 256;
    for (const char c : host) {
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':' ||
                          c == '-' || c == '[' || c == ']');
    }
    // The scheme is https only when a forwarding proxy sends X-Forwarded-Proto: https.
    const bool secure = req.get_header_value("X-Forwarded-Proto") == "https";
    out.baseUrl = std::string(secure ? "https://" : "http://") +
                  (plain ? host : req.local_addr + ":" + std::to_string(req.local_port));
    // The address's own query only: the library would also mix in the
    // fields of a form-encoded body, and an upload's body is no form.
    const auto question = req.target.find('?');
    if (withQuery && question != std::string::npos) {
        httplib::Params params;
        // httplib::Params is a multimap, so repeated keys such as ids=a&ids=b are all kept; the
        // pairs come out sorted by key.
        httplib::detail::parse_query_text(req.target.substr(question + 1), params);
        for (const auto& [key, value] : params) {
            out.query.emplace_back(key, value);
        }
    }
    out.body = req.body;
    return out;
}

void Send(httplib::Response& res, const HubAnswer& answer) {
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) {
        res.set_header(name, value);
    }
    // A 204 answer carries no body or content type.
    if (answer.status != 204) {
        res.set_content(answer.body, answer.contentType);
    }
}

}  // namespace

std::optional<ListenAddress> ParseListen(const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() ||
        text.size() - colon > 6) {
        return std::nullopt;
    }
    ListenAddress address;
    address.host = text.substr(0, colon);
    int port = 0;
    for (const char c : text.substr(colon + 1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        port = port * 10 + (c - '0');
    }
    // Five digits can reach 99999, hence this range check; a port of 0 passes.
    if (port > 65535) {
        return std::nullopt;
    }
    address.port = port;
    return address;
}

// Keeps the service and server together. The routes capture a reference to the service, so it must
// live as long as the server.
struct HubServer::Impl {
    Impl(ResultStore& store, int uploadsPerMinute) : service(store, uploadsPerMinute) {}
    HubService service;
    httplib::Server server;
};

HubServer::HubServer(ResultStore& store, int uploadsPerMinute)
    : impl_(std::make_unique<Impl>(store, uploadsPerMinute)) {
    httplib::Server& s = impl_->server;
    HubService& service = impl_->service;
    s.set_payload_max_length(kMaxBodyBytes);
    s.set_read_timeout(kReadTimeoutSeconds, 0);
    s.set_write_timeout(kReadTimeoutSeconds, 0);
    s.set_keep_alive_max_count(100);
    // An answer goes out as a header write and a body write; without this the
    // body waits for the client's delayed acknowledgement of the header (40 ms).
    s.set_tcp_nodelay(true);

    // Every handler runs inside this: a database that is gone is a 503 the
    // client retries, anything unforeseen a 500; the server itself stays up.
    auto guard = [](auto handler) {
        // StoreUnavailable is caught first, so it gets a 503 rather than the 500 that any other
        // std::exception gets.
        return [handler](const httplib::Request& req, httplib::Response& res) {
            try {
                Send(res, handler(req));
            } catch (const StoreUnavailable&) {
                Send(res, ErrorAnswer({503, "", "the database cannot be reached; try again"}));
            } catch (const std::exception&) {
                Send(res, ErrorAnswer({500, "", "the hub failed to answer"}));
            }
        };
    };
    // The first capture group of the route's pattern, the path segment after /results/.
    auto id = [](const httplib::Request& req) { return req.matches[1].str(); };

    s.Post("/api/v1/results", guard([&service](const httplib::Request& req) {
               return service.Upload(RequestOf(req));
           }));
    s.Get("/api/v1/results",
          guard([&service](const httplib::Request& req) { return service.List(RequestOf(req)); }));
    // [^/]+ matches no slash, so "/results/x/group" falls to the group route, not this one.
    s.Get(R"(/api/v1/results/([^/]+))", guard([&service, id](const httplib::Request& req) {
              return service.Fetch(RequestOf(req), id(req));
          }));
    s.Get(R"(/api/v1/results/([^/]+)/group)", guard([&service, id](const httplib::Request& req) {
              return service.GroupOfResult(RequestOf(req), id(req));
          }));
    s.Delete(R"(/api/v1/results/([^/]+))", guard([&service, id](const httplib::Request& req) {
                 return service.Delete(RequestOf(req), id(req));
             }));
    s.Patch(R"(/api/v1/results/([^/]+))", guard([&service, id](const httplib::Request& req) {
                return service.Change(RequestOf(req), id(req));
            }));
    s.Get("/api/v1/compare", guard([&service](const httplib::Request& req) {
              return service.Compare(RequestOf(req));
          }));
    s.Get("/api/v1/export.csv", guard([&service](const httplib::Request& req) {
              return service.Export(RequestOf(req), true);
          }));
    s.Get("/api/v1/export.json", guard([&service](const httplib::Request& req) {
              return service.Export(RequestOf(req), false);
          }));

    s.Get("/", guard([&service](const httplib::Request& req) {
              return service.ListPage(RequestOf(req));
          }));
    s.Get(R"(/results/([^/]+))", guard([&service, id](const httplib::Request& req) {
              return service.ResultPage(RequestOf(req), id(req));
          }));
    s.Get(R"(/results/([^/]+)/group)", guard([&service, id](const httplib::Request& req) {
              return service.GroupPage(RequestOf(req), id(req));
          }));
    s.Get("/compare", guard([&service](const httplib::Request& req) {
              return service.ComparePage(RequestOf(req));
          }));
    s.Get("/leaderboard", guard([&service](const httplib::Request& req) {
              return service.LeaderboardPage(RequestOf(req));
          }));
    s.Get("/static/hub.css", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(HubStyleSheet(), "text/css");
    });
    // Browsers ask for it on every page; there is none, and saying so is no error.
    s.Get("/favicon.ico",
          [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    s.Get("/static/sort.js", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(HubSortScript(), "text/javascript");
    });

    // Answers the library makes itself (413, 404 of unknown paths, 400 of a
    // malformed request) get the API's JSON body too.
    s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // A non-empty body means a handler already answered, so it is left as it is.
        if (!res.body.empty()) {
            return;
        }
        const int status = res.status;
        // The 413 text assumes kMaxBodyBytes is 1 MiB.
        std::string reason = status == 413   ? "the body is larger than 1 MiB"
                             : status == 404 ? "nothing is at " + req.path.substr(0, 200)
                                             : "the request cannot be answered";
        Send(res, ErrorAnswer({status, "", reason}));
    });
    // Runs after every route, including the static files and the 204 favicon, so each answer
    // carries these headers.
    s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Security-Policy", kContentSecurityPolicy);
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
    });
}

HubServer::~HubServer() = default;

bool HubServer::Serve(const ListenAddress& address,
                      const std::function<void(const std::string&)>& ready) {
    // A negative result means binding failed. The port it returns, not address.port, is the one
    // reported.
    const int port = BindWithFullQueue(impl_->server, address.host, address.port);
    if (port < 0) {
        return false;
    }
    // A host containing a colon is an IPv6 address and is wrapped in brackets for the URL.
    const bool v6 = address.host.find(':') != std::string::npos;
    ready("http://" + (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(port) +
          "/");
    // Blocks serving requests until Stop is called.
    return impl_->server.listen_after_bind();
}

// Makes the listen in Serve return, so Serve gives its result.
void HubServer::Stop() {
    impl_->server.stop();
}

}  // namespace fw::hub
