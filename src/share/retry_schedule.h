#pragma once
// When to try the outbox again after a hub could not be reached: soon at
// first, then less and less often, never sooner than a busy hub asked.
namespace fw {

class RetrySchedule {
public:
    // The first wait and the longest, in seconds.
    static constexpr int kFirstWait = 30;
    static constexpr int kLongestWait = 30 * 60;

    // A pass left results waiting because the hub could not be reached;
    // `now` in seconds of any steady clock.
    void Failed(long long now, int retryAfterSeconds = 0);
    // A pass reached the hub: the next try may come at once.
    void Reached();
    bool Due(long long now) const { return now >= next_; }
    long long NextTry() const { return next_; }

private:
    int failures_ = 0;
    long long next_ = 0;
};

}  // namespace fw
