/*
 * Admit works under one mutex. It first drops upload times a minute old or older, and any sender
 * left with none. It then records the upload, or returns the seconds until the sender's oldest
 * time leaves the minute.
 */
#include "hub/upload_rate.h"

namespace fw::hub {

int UploadRate::Admit(const std::string& sender, Clock::time_point now) {
    const auto window = std::chrono::minutes(1);
    std::lock_guard lock(mutex_);
    // Forget senders that went quiet, so the table holds only the last minute's.
    for (auto it = recent_.begin(); it != recent_.end();) {
        while (!it->second.empty() && now - it->second.front() >= window) {
            it->second.pop_front();
        }
        it = it->second.empty() ? recent_.erase(it) : std::next(it);
    }
    if (perMinute_ <= 0) {
        return 0;
    }
    auto& times = recent_[sender];
    if (static_cast<int>(times.size()) >= perMinute_) {
        // If the oldest upload was 39.5 s ago, 20.5 s remain, rounded up to 21.
        const auto wait = window - (now - times.front());
        return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(wait).count()) + 0;
    }
    times.push_back(now);
    return 0;
}

}  // namespace fw::hub
