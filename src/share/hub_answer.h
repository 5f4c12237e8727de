#pragma once
// Reading the hub's answer to an upload: what became of the result and why.
#include <string>
#include <string_view>

#include "platform/http_poster.h"

namespace fw {

enum class UploadOutcome {
    Stored,         // 201: the hub took it
    AlreadyStored,  // 200: it was there already (an earlier answer was lost)
    Unreachable,    // no answer, 5xx, 429, or an answer that makes no sense: try again later
    TokenRefused,   // 401/403: the token is unknown, revoked or not allowed
    Refused,        // 400/409/413/422: the hub will never take this result
};

struct UploadAnswer {
    UploadOutcome outcome = UploadOutcome::Unreachable;
    int status = 0;             // 0 when no answer came
    std::string pageUrl;        // the result's page on the hub (Stored, AlreadyStored)
    std::string reason;         // the hub's field and reason, or what went wrong
    int retryAfterSeconds = 0;  // what the hub asked for (429, 503); 0 for nothing
};

UploadAnswer ReadUploadAnswer(const HttpAnswer& answer);

}  // namespace fw
