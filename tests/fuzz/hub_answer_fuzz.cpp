// libFuzzer target over the reader of the hub's answer to an upload. The
// first byte picks the status, the second how many of the next bytes are the
// Retry-After header; the rest is the body. Whatever the hub (or whatever
// stands in its place) sends, the answer reads without an exception into one
// outcome; only a 201 or a 200 with a page address counts as stored, the
// reason is a short printable line, and the wait asked for is bounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "share/hub_answer.h"

using fw::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    constexpr int kStatuses[] = {0, 200, 201, 400, 401, 403, 404, 409, 413, 422, 429, 500, 503};
    constexpr std::size_t kCount = sizeof(kStatuses) / sizeof(kStatuses[0]);
    const int status = kStatuses[data[0] % kCount];
    const std::size_t headerLength = std::min<std::size_t>(data[1] % 32, size - 2);
    fw::HttpAnswer answer;
    answer.answered = status != 0;
    answer.status = status;
    answer.retryAfter.assign(reinterpret_cast<const char*>(data + 2), headerLength);
    answer.body.assign(reinterpret_cast<const char*>(data + 2 + headerLength),
                       size - 2 - headerLength);

    const fw::UploadAnswer read = fw::ReadUploadAnswer(answer);
    const bool sent = read.outcome == fw::UploadOutcome::Stored ||
                      read.outcome == fw::UploadOutcome::AlreadyStored;
    Check(sent == !read.pageUrl.empty(),
          "a page address without a stored result, or none with one");
    Check(read.outcome != fw::UploadOutcome::Stored || status == 201, "stored without a 201");
    Check(read.outcome != fw::UploadOutcome::AlreadyStored || status == 200,
          "already stored without a 200");
    Check(read.pageUrl.empty() || read.pageUrl.starts_with("http://") ||
              read.pageUrl.starts_with("https://"),
          "a page address that is no web address");
    Check(read.reason.size() <= 300, "a reason longer than a line");
    for (char c : read.reason + read.pageUrl) {
        Check(c >= 0x20 && c < 0x7F, "a reason or address with an unprintable byte");
    }
    Check(read.retryAfterSeconds >= 0 && read.retryAfterSeconds <= 24 * 60 * 60,
          "a wait out of bounds");
    return 0;
}
