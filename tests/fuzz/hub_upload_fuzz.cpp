// libFuzzer target over the hub's check of an uploaded result. Whatever the
// body holds, the check gives a sound upload or a refusal with a status the
// API answers with, never both, never an exception; an upload it lets through
// keeps the promises the hub's pages and statistics rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hub/hub_ids.h"
#include "hub/upload_check.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        __builtin_printf("broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const fw::hub::UploadCheck check = fw::hub::CheckUpload(body);
    if (!check.upload) {
        Check(check.error.status == 400 || check.error.status == 422, "a refusal's status");
        Check(!check.error.reason.empty(), "a refusal says why");
        return 0;
    }
    const fw::hub::CheckedUpload& u = *check.upload;
    Check(!u.identity.empty(), "an upload has an identity");
    Check(fw::hub::LooksLikeHubId(fw::hub::HubIdFor(u.identity)), "an id from the identity");
    Check(!u.record.resolutions.empty(), "an upload holds a resolution");
    const fw::ResultOptions& o = u.record.options;
    Check(o.qualityLevel >= 1 && o.qualityLevel <= 4, "quality 1..4");
    Check(o.runCount >= 1 && o.runCount <= 5, "run count 1..5");
    for (const fw::ResolutionResult& r : u.record.resolutions) {
        Check(r.statistics.count >= 1, "a counted run");
        Check(static_cast<int>(r.runs.size()) <= o.runCount, "no more runs than the run count");
        Check(r.statistics.mean >= 0 && r.statistics.mean <= fw::hub::kMaxPlausibleFps,
              "a plausible mean");
        for (const fw::PlayedRun& run : r.runs) {
            if (run.minimum.exact && run.average.exact) {
                Check(*run.minimum.exact <= *run.average.exact, "minimum <= average");
            }
            if (run.average.exact && run.maximum.exact) {
                Check(*run.average.exact <= *run.maximum.exact, "average <= maximum");
            }
        }
    }
    return 0;
}
