#pragma once
// Uploads per sender in the last minute: a rig (or, anonymously, an address)
// that sends more is told to wait. Per process; nginx limits per client too.
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace fw::hub {

class UploadRate {
public:
    using Clock = std::chrono::steady_clock;
    explicit UploadRate(int perMinute) : perMinute_(perMinute) {}

    // Counts one upload; the seconds to wait when the sender is over its share, else 0.
    int Admit(const std::string& sender, Clock::time_point now = Clock::now());

private:
    int perMinute_;
    std::mutex mutex_;
    std::map<std::string, std::deque<Clock::time_point>> recent_;
};

}  // namespace fw::hub
