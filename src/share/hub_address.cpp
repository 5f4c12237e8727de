#include "share/hub_address.h"

namespace fw {

std::optional<WebAddress> ParseHubAddress(std::string_view text) {
    auto hub = ParseWebAddress(text, PlainHttp::Anywhere);
    // A query or fragment has no place in the base the API's paths are added to.
    if (!hub || hub->path.find('?') != std::string::npos) {
        return std::nullopt;
    }
    return hub;
}

std::string HubAddressKey(const WebAddress& hub) {
    WebAddress key = hub;
    if (key.path.empty() || key.path.back() != '/') {
        key.path += '/';
    }
    return AddressText(key);
}

WebAddress UploadAddress(const WebAddress& hub) {
    WebAddress upload = hub;
    if (upload.path.empty() || upload.path.back() != '/') {
        upload.path += '/';
    }
    upload.path += "api/v1/results";
    return upload;
}

}  // namespace fw
