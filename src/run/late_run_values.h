#pragma once
// The few values a run looks at later than its request on purpose: whether a
// screenshot is kept is decided after each game process, and a kept one is
// described with the frame and note shown at that moment. Whoever starts the
// run tells it when they change; without that they are the request's own.
#include <string>

#include "run/run_request.h"

namespace fw {

struct LateRunValues {
    bool keepScreenshots = false;
    std::string frameText = "1";
    std::string note;

    bool operator==(const LateRunValues&) const = default;
};

inline LateRunValues LateValuesOf(const RunRequest& request) {
    return LateRunValues{request.screenshot, std::to_string(request.screenshotFrame), request.note};
}

}  // namespace fw
