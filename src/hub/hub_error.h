#pragma once
// A refusal the hub answers with: the HTTP status, the field at fault (empty
// when no single field is) and the reason in words.
#include <string>

namespace fw::hub {

struct HubError {
    int status = 400;
    std::string field;
    std::string reason;
    friend bool operator==(const HubError&, const HubError&) = default;
};

}  // namespace fw::hub
