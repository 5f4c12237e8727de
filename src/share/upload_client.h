#pragma once
// One upload of a prepared result to the hub.
#include <string_view>

#include "platform/http_poster.h"
#include "share/hub_answer.h"
#include "share/share_settings.h"

namespace fw {

// The hub's answers are small; anything larger is no answer of a hub.
inline constexpr std::uint64_t kMaxHubAnswerBytes = 64 * 1024;

class UploadClient {
public:
    explicit UploadClient(HttpPoster& poster) : poster_(poster) {}
    // Sends with "Authorization: Bearer TOKEN" (none without a token) and
    // "Content-Type: application/json".
    UploadAnswer Upload(const ShareTarget& target, std::string_view body);

private:
    HttpPoster& poster_;
};

}  // namespace fw
