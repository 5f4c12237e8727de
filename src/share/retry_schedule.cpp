/*
 * Each failure doubles the wait from 30 seconds up to 30 minutes, never below the hub's
 * Retry-After; Reached clears both.
 */
#include "share/retry_schedule.h"

#include <algorithm>

namespace fw {

void RetrySchedule::Failed(long long now, int retryAfterSeconds) {
    long long wait = kFirstWait;
    // For example the fourth failure, with failures_ at 3, waits 30, 60, 120, then 240 seconds.
    for (int i = 0; i < failures_ && wait < kLongestWait; ++i) {
        wait *= 2;
    }
    wait = std::min<long long>(wait, kLongestWait);
    wait = std::max<long long>(wait, retryAfterSeconds);
    ++failures_;
    next_ = now + wait;
}

void RetrySchedule::Reached() {
    failures_ = 0;
    next_ = 0;
}

}  // namespace fw
