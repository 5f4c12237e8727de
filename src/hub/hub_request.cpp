#include "hub/hub_request.h"

#include <nlohmann/json.hpp>

namespace fw::hub {

HubAnswer JsonAnswer(int status, const std::string& json) {
    HubAnswer answer;
    answer.status = status;
    answer.body = json;
    return answer;
}

HubAnswer ErrorAnswer(const HubError& error) {
    nlohmann::ordered_json body;
    body["status"] = error.status;
    // A field named by the client is cut short: the answer is no echo chamber.
    body["field"] = error.field.substr(0, 128);
    body["reason"] = error.reason;
    HubAnswer answer = JsonAnswer(
        error.status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (error.status == 503) {
        answer.headers.emplace_back("Retry-After", "5");
    }
    return answer;
}

}  // namespace fw::hub
