#pragma once
// One piece of work at a time beside the window's thread, for the uploads of
// the Share results window. The stop source is shared with whatever the work
// waits on (the hub's requests), so that leaving the program stops a slow
// request instead of waiting it out; the thread is joined before it goes.
#include <functional>
#include <stop_token>
#include <thread>
#include <utility>

namespace fw::win32 {

class BackgroundJob {
public:
    explicit BackgroundJob(std::stop_source stop) : stop_(std::move(stop)) {}
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() {
        stop_.request_stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    // The previous work has posted its outcome already: a new job starts only
    // after the window took the last one's report.
    void Start(std::function<void()> work) {
        if (thread_.joinable()) {
            thread_.join();
        }
        thread_ = std::thread(std::move(work));
    }

private:
    std::stop_source stop_;
    std::thread thread_;
};

}  // namespace fw::win32
