#pragma once
// Addresses the program is willing to fetch from (update files, the news page):
// HTTPS anywhere, plain HTTP only to this machine (127.0.0.1 or localhost), which
// is what test servers use.
// Anything a server or a proxy might read differently from us is refused:
// credentials, blanks, control or non-ASCII bytes, backslashes, fragments.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct WebAddress {
    bool secure = true;  // https
    std::string host;    // lower case
    std::uint16_t port = 443;
    std::string path;  // starts with "/", query included
};

inline constexpr std::size_t kMaxWebAddressLength = 2048;

std::optional<WebAddress> ParseWebAddress(std::string_view text);

// Where plain HTTP may go: this machine only (downloads), or any host (a
// results hub on a lab's own network, which the user names himself).
enum class PlainHttp { LoopbackOnly, Anywhere };
std::optional<WebAddress> ParseWebAddress(std::string_view text, PlainHttp plainHttp);

bool IsLoopbackHost(std::string_view host);

// "https://host:port/path", the port always written.
std::string AddressText(const WebAddress& address);

// Where a redirect from `from` leads: an absolute address, or a path on the same
// server ("/..."). Each step is checked by the same rules before anything is
// sent to it. Nothing for anything else, and nothing for a step down from HTTPS
// to plain HTTP, even to this machine.
std::optional<WebAddress> ResolveRedirect(const WebAddress& from, std::string_view location);

}  // namespace fw
