#include "share/hub_answer.h"

#include <nlohmann/json.hpp>

#include "common/text.h"

namespace fw {

namespace {

using Json = nlohmann::json;

// A reason longer than this is no hub's sentence; it is cut for the message.
constexpr std::size_t kMaxReason = 300;
constexpr int kLongestRetryAfter = 24 * 60 * 60;

// Seconds of a Retry-After header; 0 for a date or anything unreadable (the
// schedule's own wait then applies).
int RetryAfterSeconds(const std::string& header) {
    if (header.empty() || header.size() > 9 || !IsDecimalDigits(header)) {
        return 0;
    }
    return std::min(std::stoi(header), kLongestRetryAfter);
}

// Printable ASCII of a text from the network, cut to a sentence's length.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (out.size() >= kMaxReason) {
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += (byte >= 0x20 && byte < 0x7F) ? c : '?';
    }
    return out;
}

std::string TextField(const Json& object, const char* name) {
    auto it = object.find(name);
    return (it != object.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// "resolutions[0].runs[1].average.value is above the maximum of the run", or
// the bare status when the hub said nothing readable.
std::string RefusalReason(const Json& body, int status) {
    std::string reason;
    if (body.is_object()) {
        std::string field = TextField(body, "field");
        const std::string why = TextField(body, "reason");
        if (field == "Authorization") {
            // The header means nothing to the user; the token it carries
            // does. A reason that is a sentence of its own stands alone.
            field = why.starts_with("is ") ? "the rig token" : "";
        }
        reason = field.empty() ? why : (why.empty() ? field : field + " " + why);
    }
    if (reason.empty()) {
        reason = "the hub answered " + std::to_string(status);
    }
    return Printable(reason);
}

bool IsPageUrl(const std::string& url) {
    return (url.starts_with("http://") || url.starts_with("https://")) && url.size() <= 2048 &&
           Printable(url) == url && url.find(' ') == std::string::npos;
}

}  // namespace

UploadAnswer ReadUploadAnswer(const HttpAnswer& answer) {
    UploadAnswer out;
    if (!answer.answered) {
        out.reason = "no answer";
        return out;
    }
    out.status = answer.status;
    const Json body = Json::parse(answer.body, nullptr, false);
    switch (answer.status) {
        case 200:
        case 201: {
            const std::string url = body.is_object() ? TextField(body, "url") : std::string();
            auto already = body.is_object() ? body.find("already_stored") : body.end();
            const bool flagSound = body.is_object() && already != body.end() &&
                                   already->is_boolean() &&
                                   already->get<bool>() == (answer.status == 200);
            if (!IsPageUrl(url) || !flagSound) {
                // Whatever answered is no hub (a portal page, a proxy); the
                // result stays and goes again, which a hub never doubles.
                out.reason = "the answer was no hub's";
                return out;
            }
            out.outcome =
                answer.status == 201 ? UploadOutcome::Stored : UploadOutcome::AlreadyStored;
            out.pageUrl = url;
            return out;
        }
        case 401:
        case 403:
            out.outcome = UploadOutcome::TokenRefused;
            out.reason = RefusalReason(body, answer.status);
            return out;
        case 400:
        case 409:
        case 413:
        case 422:
            out.outcome = UploadOutcome::Refused;
            out.reason = RefusalReason(body, answer.status);
            return out;
        default:
            out.outcome = UploadOutcome::Unreachable;
            out.reason = RefusalReason(body, answer.status);
            out.retryAfterSeconds = RetryAfterSeconds(answer.retryAfter);
            return out;
    }
}

}  // namespace fw
