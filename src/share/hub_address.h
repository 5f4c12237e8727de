#pragma once
// The results hub's address as the user gives it: https, or plain http (a
// hub on the lab's own network often has no certificate), nothing else.
#include <optional>
#include <string>
#include <string_view>

#include "common/web_address.h"

namespace fw {

// Nothing when the text is no http or https address the program would send to
// (the rules of ParseWebAddress, plain http allowed to any host).
std::optional<WebAddress> ParseHubAddress(std::string_view text);

// The one spelling of a hub's address, so that "HTTP://Hub:80" and
// "http://hub/" name the same hub for the user's consent.
std::string HubAddressKey(const WebAddress& hub);

// Where results are posted: the hub's address with "api/v1/results" after its
// path.
WebAddress UploadAddress(const WebAddress& hub);

}  // namespace fw
