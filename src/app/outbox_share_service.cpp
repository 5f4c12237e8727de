/*
 * Implements ShareService over ShareSettings, the file system, an HTTP poster and an outbox folder
 * derived from the results folder. The settings methods read and store the hub address, the token,
 * the two switches and the consent, and turn a refusal into a message for the window.
 * PrepareUpload runs on the calling thread: it reads and queues each result and settles the
 * round's target. It then returns a closure that sends and builds one report line per path, in the
 * same order. That closure uses only the outbox, the poster and its captured values, so Settle is
 * what applies the pass to the settings and the trace.
 */
#include "app/outbox_share_service.h"

#include <algorithm>
#include <optional>

#include "share/hub_address.h"
#include "share/outbox.h"
#include "share/share_payload.h"
#include "share/share_round.h"
#include "share/share_status.h"
#include "share/upload_client.h"

namespace fw {
namespace {

// Splits only at a backslash; a path with only '/' comes back whole.
std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the two stored outcomes carry the page address. Unreachable leaves the switch and becomes
// Queued, so the result stays in the outbox for a later retry.
ShareLineOutcome LineOutcome(const UploadAnswer& answer) {
    switch (answer.outcome) {
        case UploadOutcome::Stored:
            return {ShareOutcomeKind::Stored, answer.pageUrl, ""};
        case UploadOutcome::AlreadyStored:
            return {ShareOutcomeKind::AlreadyStored, answer.pageUrl, ""};
        case UploadOutcome::TokenRefused:
            return {ShareOutcomeKind::TokenRefused, "", answer.reason};
        case UploadOutcome::Refused:
            return {ShareOutcomeKind::ResultRefused, "", answer.reason};
        case UploadOutcome::Unreachable:
            break;
    }
    return {ShareOutcomeKind::Queued, "", answer.reason};
}

// Where a result asked for stands after the pass: what the hub answered, or
// still waiting when the pass stopped before it.
ShareLineOutcome AfterPass(const std::string& key, const OutboxPass& pass, bool waiting) {
    // A result the pass answered takes the hub's outcome. One still waiting is Queued, with the
    // reason taken from tokenRefused. Otherwise it is NotSent.
    const auto sent = std::find_if(pass.results.begin(), pass.results.end(),
                                   [&key](const SentResult& result) { return result.key == key; });
    if (sent != pass.results.end()) {
        return LineOutcome(sent->answer);
    }
    if (waiting) {
        return {ShareOutcomeKind::Queued, "",
                pass.tokenRefused ? "the hub refused the rig token" : "the hub cannot be reached"};
    }
    return {ShareOutcomeKind::NotSent, "", "it could not be read in the outbox"};
}

}  // namespace

ShareSettingsShown OutboxShareService::Settings() {
    ShareSettingsShown shown;
    shown.hubAddress = settings_.HubAddressText();
    shown.hasToken = settings_.HasToken();
    shown.tokenHint = settings_.TokenHint();
    shown.uploadAfterRun = settings_.UploadAfterRun();
    shown.includeNote = settings_.IncludeNote();
    return shown;
}

std::optional<std::string> OutboxShareService::SetHubAddress(const std::string& address) {
    // An unchanged address is neither stored again nor traced.
    if (address == settings_.HubAddressText()) {
        return std::nullopt;
    }
    if (!settings_.SetHubAddress(address)) {
        return "\"" + address +
               "\" is no web address starting with https:// or http:// (such as "
               "https://hub.example/).";
    }
    // The trace writes "none" when the address was emptied.
    trace_("Sharing: the hub's address is now " + (address.empty() ? "none" : address));
    return std::nullopt;
}

std::optional<std::string> OutboxShareService::SetToken(const std::string& token) {
    // An empty token skips the check and goes straight to the settings.
    if (!token.empty() && !IsUsableToken(token)) {
        return "a rig token is 1 to 512 visible characters, without blanks.";
    }
    if (!settings_.SetToken(token)) {
        return "Windows would not protect it on this PC.";
    }
    trace_("Sharing: a new rig token is stored");
    return std::nullopt;
}

bool OutboxShareService::HasConsent() {
    // Consent belongs to one hub, so with no valid hub address it is false, and GiveConsent then
    // does nothing.
    const std::optional<WebAddress> hub = settings_.Hub();
    return hub && settings_.HasConsent(*hub);
}

void OutboxShareService::GiveConsent() {
    if (const std::optional<WebAddress> hub = settings_.Hub()) {
        settings_.GiveConsent(*hub);
        trace_("Sharing: the user agreed to send results to " + HubAddressKey(*hub));
    }
}

std::optional<std::string> OutboxShareService::Payload(const std::string& resultPath) {
    const std::optional<std::string> text = files_.ReadFile(resultPath);
    if (!text) {
        return std::nullopt;
    }
    SharePayload payload = MakeSharePayload(*text, FileNameOf(resultPath), settings_.IncludeNote());
    // A payload with an empty body counts as none, the same as an unreadable file.
    if (payload.body.empty()) {
        return std::nullopt;
    }
    return payload.body;
}

std::function<ShareReport()> OutboxShareService::PrepareUpload(
    const std::vector<std::string>& resultPaths) {
    // The folder is worked out once and captured by value, so the closure uses the same outbox
    // even if the results folder changes meanwhile.
    const std::string folder = OutboxFolder(resultsFolder_());
    Outbox outbox(files_, folder);
    // Each result asked for goes into the outbox first; what cannot go there
    // has its outcome now.
    std::vector<std::string> keys;
    // keys and early run in parallel with one slot per path. A path that could not be queued has
    // an empty key and a ready outcome; a queued one has its key and no outcome.
    std::vector<std::optional<ShareLineOutcome>> early;
    for (const std::string& path : resultPaths) {
        const std::optional<std::string> text = files_.ReadFile(path);
        QueuedResult queued;
        if (text) {
            queued = QueueForSharing(settings_, outbox, *text, FileNameOf(path));
        } else {
            queued.payload.error = "The result file " + FileNameOf(path) + " cannot be read.";
        }
        if (!queued.queued) {
            keys.emplace_back();
            early.push_back(ShareLineOutcome{ShareOutcomeKind::NotSent, "",
                                             queued.payload.error.empty()
                                                 ? "it could not be written to " + folder
                                                 : queued.payload.error});
        } else {
            keys.push_back(queued.payload.key);
            early.emplace_back();
        }
    }
    // A refused token, no consent or an unreadable token: the results wait
    // in the outbox and nothing is sent.
    const ShareRound round = PrepareShareRound(settings_);

    // The closure captures `this`, so the service has to outlive its run.
    return [this, folder, keys, early, round] {
        ShareReport report;
        OutboxPass pass;
        std::vector<std::string> sendKeys;
        for (const std::string& key : keys) {
            if (!key.empty()) {
                sendKeys.push_back(key);
            }
        }
        Outbox outbox(files_, folder);
        // With no target, or with every path failed early, nothing is sent and the pass stays
        // empty.
        if (round.target && !sendKeys.empty()) {
            UploadClient client(poster_);
            pass = outbox.Send(client, *round.target, sendKeys);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (early[i]) {
                report.lines.push_back(*early[i]);
            } else if (!round.target) {
                // A refused or unreadable token marks the line TokenRefused; any other block
                // leaves it Queued. Both carry the round's message.
                const ShareOutcomeKind kind = round.block == ShareBlock::TokenRefused ||
                                                      round.block == ShareBlock::TokenUnreadable
                                                  ? ShareOutcomeKind::TokenRefused
                                                  : ShareOutcomeKind::Queued;
                report.lines.push_back({kind, "", round.message});
            } else {
                report.lines.push_back(AfterPass(keys[i], pass, outbox.IsWaiting(keys[i])));
            }
        }
        // The waiting count is read from the outbox after the pass, not from this round's keys.
        pass.waiting = static_cast<int>(outbox.Waiting().size());
        report.status = round.target ? ShareStatusText(pass) : round.message;
        report.pass = pass;
        return report;
    };
}

void OutboxShareService::Settle(const ShareReport& report) {
    for (const std::string& line : report.pass.traceLines) {
        trace_(line);
    }
    // The pass's trace lines are written first, and then the round is finished in the settings.
    FinishShareRound(settings_, report.pass);
    trace_("Sharing: " + report.status);
}

}  // namespace fw
