#pragma once
// Uploads nobody asks for each time: a finished run's result goes into the
// outbox when the user chose "Upload every result after the run", and the
// outbox is sent after each run and at start-up — on a thread of its own,
// never while a run is under way, and no sooner than the retry schedule
// allows after a hub that could not be reached.
#include <functional>
#include <string>

#include "app/form_share.h"
#include "platform/file_system.h"
#include "platform/http_poster.h"
#include "share/outbox.h"
#include "share/retry_schedule.h"
#include "share/share_settings.h"

namespace fw {

struct AutoShareServices {
    // The results folder (ending in "\") at the moment of asking.
    std::function<std::string()> resultsFolder;
    // One line of the trace.
    std::function<void(const std::string&)> trace;
    // The short status line the user sees.
    std::function<void(const std::string&)> status;
    // Told once, when the hub refuses the rig token.
    std::function<void(const std::string&)> tellUser;
    // Seconds of a steady clock, for the retry schedule.
    std::function<long long()> now;
    BesideTheWindow beside;
};

// "<folder>\result_....json" beside a run's report "<folder>\result_....htm".
std::string ResultFileOfReport(const std::string& reportPath);

// The window's message line with the last pass's status after what it says
// of the run ("The benchmarking is successful. Sharing: 1 result shared"); an
// earlier pass's status gives way to the new one.
std::string StatusLineWith(const std::string& caption, const std::string& status);

class AutoShare {
public:
    AutoShare(ShareSettings& settings, FileSystem& files, HttpPoster& poster,
              AutoShareServices services)
        : settings_(settings), files_(files), poster_(poster), services_(std::move(services)) {}
    AutoShare(const AutoShare&) = delete;
    AutoShare& operator=(const AutoShare&) = delete;

    // A run finished with this result file: it waits in the outbox when the
    // user chose uploads after each run. True when it was queued.
    bool QueueFinishedRun(const std::string& resultFile);

    // A run in the window ended (after its last game): a finished run's
    // result is queued, then the outbox is sent.
    void AfterRun(bool finished, const std::string& reportPath);

    // Sends what waits in the outbox beside the window's thread when the
    // settings allow it and the retry schedule says it is time. `done` runs
    // on the window's thread once the pass is settled. False when no pass
    // started (WhyNotSent says why; `done` does not run then).
    bool SendWaiting(const std::function<void()>& done = {});

    bool Busy() const { return busy_; }
    // Why the last SendWaiting started no pass; "" when it started one.
    const std::string& WhyNotSent() const { return whyNotSent_; }

private:
    void Settle(const OutboxPass& pass);

    ShareSettings& settings_;
    FileSystem& files_;
    HttpPoster& poster_;
    AutoShareServices services_;
    RetrySchedule schedule_;
    bool busy_ = false;
    bool sendAgain_ = false;
    std::string whyNotSent_;
};

}  // namespace fw
