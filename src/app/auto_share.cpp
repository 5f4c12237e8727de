/*
 * Puts finished run results into the outbox and sends the outbox on a background thread, with at
 * most one upload pass under way at a time. AfterRun queues the result file taken from the report
 * path and then calls SendWaiting. SendWaiting checks busy_, the retry schedule, the outbox and
 * the share round before it hands the pass to services_.beside.run. The outcome comes back through
 * services_.beside.post to Settle on the window's thread.
 */
#include "app/auto_share.h"

#include <optional>

#include "share/hub_address.h"
#include "share/share_round.h"
#include "share/share_status.h"
#include "share/upload_client.h"

namespace fw {

// The last dot counts as an extension only when it comes after the last backslash: "C:\a.b\report"
// becomes "C:\a.b\report.json", while "C:\x\result_1.htm" becomes "C:\x\result_1.json".
std::string ResultFileOfReport(const std::string& reportPath) {
    const std::size_t dot = reportPath.find_last_of('.');
    const std::size_t slash = reportPath.find_last_of('\\');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? reportPath.substr(0, dot) : reportPath) + ".json";
}

std::string StatusLineWith(const std::string& caption, const std::string& status) {
    static constexpr std::string_view kLead = "Sharing: ";
    // Without an earlier "Sharing: ", find returns npos and the whole caption is kept. Trailing
    // spaces are then trimmed, and when nothing is left the joining space is dropped too.
    std::string kept = caption.substr(0, caption.find(kLead));
    while (!kept.empty() && kept.back() == ' ') {
        kept.pop_back();
    }
    return (kept.empty() ? "" : kept + " ") + std::string(kLead) + status;
}

bool AutoShare::QueueFinishedRun(const std::string& resultFile) {
    if (!settings_.UploadAfterRun()) {
        return false;
    }
    const std::size_t slash = resultFile.find_last_of('\\');
    // The name used in the outbox is the last path part; a path without a backslash is used whole.
    const std::string name = slash == std::string::npos ? resultFile : resultFile.substr(slash + 1);
    const std::optional<std::string> bytes = files_.ReadFile(resultFile);
    if (!bytes) {
        services_.trace("Sharing: the result file " + resultFile + " cannot be read; not queued");
        return false;
    }
    Outbox outbox(files_, OutboxFolder(services_.resultsFolder()));
    const QueuedResult queued = QueueForSharing(settings_, outbox, *bytes, name);
    if (!queued.queued) {
        services_.trace(
            "Sharing: " + name + " not queued: " +
            (queued.payload.error.empty() ? "the outbox cannot be written" : queued.payload.error));
        return false;
    }
    services_.trace("Sharing: " + name + " waits in the outbox");
    return true;
}

void AutoShare::AfterRun(bool finished, const std::string& reportPath) {
    if (finished && !reportPath.empty()) {
        QueueFinishedRun(ResultFileOfReport(reportPath));
    }
    SendWaiting();
}

bool AutoShare::SendWaiting(const std::function<void()>& done) {
    // Cleared first, and every early return sets it again, so WhyNotSent is empty exactly when a
    // pass starts.
    whyNotSent_.clear();
    if (busy_) {
        // What was queued since the pass began goes once it is settled.
        sendAgain_ = true;
        whyNotSent_ = "a pass of uploads is under way";
        return false;
    }
    if (!schedule_.Due(services_.now())) {
        whyNotSent_ = "the hub could not be reached lately; the outbox waits for the next try";
        services_.trace("Sharing: " + whyNotSent_);
        return false;
    }
    const std::string folder = OutboxFolder(services_.resultsFolder());
    if (Outbox(files_, folder).Waiting().empty()) {
        whyNotSent_ = "nothing waits in the outbox";
        return false;
    }
    // A refused token stays quiet here: the user was told when it happened.
    const ShareRound round = PrepareShareRound(settings_);
    if (!round.target) {
        services_.trace("Sharing: " + round.message);
        whyNotSent_ = round.message;
        return false;
    }
    busy_ = true;
    services_.trace("Sharing: sending the outbox to " + HubAddressKey(round.target->hub));
    // The lambda copies folder, target and done because SendWaiting returns before the pass ends.
    // busy_ stays true until Settle runs back on the window's thread.
    services_.beside.run([this, folder, target = *round.target, done] {
        Outbox outbox(files_, folder);
        UploadClient client(poster_);
        OutboxPass pass = outbox.Send(client, target);
        services_.beside.post([this, pass = std::move(pass), done] {
            Settle(pass);
            if (done) {
                done();
            }
        });
    });
    return true;
}

void AutoShare::Settle(const OutboxPass& pass) {
    busy_ = false;
    for (const std::string& line : pass.traceLines) {
        services_.trace(line);
    }
    if (pass.unreachable) {
        schedule_.Failed(services_.now(), pass.retryAfterSeconds);
    } else {
        schedule_.Reached();
    }
    const std::string status = ShareStatusText(pass);
    services_.trace("Sharing: " + status);
    services_.status(status);
    if (FinishShareRound(settings_, pass)) {
        services_.tellUser(
            "The results hub refused the rig token. The results wait in the outbox until a new "
            "token is given in Share results.");
    }
    // A request that found busy_ set is served here by a fresh SendWaiting. That call checks the
    // schedule again, so a pass that just failed to reach the hub does not retry at once.
    if (sendAgain_) {
        sendAgain_ = false;
        SendWaiting();
    }
}

}  // namespace fw
