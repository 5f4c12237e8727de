#pragma once
// A request and its answer as the hub's handlers see them, apart from the
// HTTP library: handlers are plain functions of these and the store.
#include <string>
#include <utility>
#include <vector>

#include "hub/hub_error.h"
#include "hub/list_query.h"

namespace fw::hub {

struct HubRequest {
    std::string authorization;  // the Authorization header as sent
    std::string clientAddress;  // for the anonymous rate limit only; never stored
    std::string baseUrl;        // "http://127.0.0.1:8080", no slash at the end
    QueryParams query;
    std::string body;
};

struct HubAnswer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// {"status":…,"field":…,"reason":…}, with Retry-After on 429 and 503.
HubAnswer ErrorAnswer(const HubError& error);
HubAnswer JsonAnswer(int status, const std::string& json);

}  // namespace fw::hub
