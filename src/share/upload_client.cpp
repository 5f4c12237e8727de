/*
 * Builds one JSON upload to the target's hub, adding a bearer header only for a usable token, and
 * turns the hub's reply into an UploadAnswer.
 */
#include "share/upload_client.h"

#include "share/hub_address.h"

namespace fw {

UploadAnswer UploadClient::Upload(const ShareTarget& target, std::string_view body) {
    std::vector<HttpHeader> headers;
    headers.push_back({"Content-Type", "application/json"});
    if (IsUsableToken(target.token)) {
        headers.push_back({"Authorization", "Bearer " + target.token});
    }
    return ReadUploadAnswer(
        poster_.Post(UploadAddress(target.hub), headers, body, kMaxHubAnswerBytes));
}

}  // namespace fw
