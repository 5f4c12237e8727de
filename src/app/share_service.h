#pragma once
// What the "Share results..." window asks of the sharing engine: the stored
// sharing settings, the consent kept per hub, the text that leaves the PC,
// and a pass of uploads. The window only shows and forwards; every rule about
// what is stored, stripped, queued or retried stays in the engine.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "share/outbox.h"

namespace fw {

// The sharing settings as the window shows them. The token itself never
// comes back: only whether there is one and a hint to recognise it by.
struct ShareSettingsShown {
    std::string hubAddress;
    bool hasToken = false;
    std::string tokenHint;
    bool uploadAfterRun = false;
    bool includeNote = false;
};

enum class ShareOutcomeKind {
    Stored,         // the hub took it
    AlreadyStored,  // the hub had it already
    Queued,         // the hub could not be reached or was busy: kept, sent later
    TokenRefused,   // unknown or revoked token: kept, not sent until the token changes
    ResultRefused,  // the hub refused the result itself: set aside with its reason
    NotSent,        // nothing could be sent (the file cannot be read or stored)
};

struct ShareLineOutcome {
    ShareOutcomeKind kind = ShareOutcomeKind::NotSent;
    std::string pageAddress;  // the result's page on the hub, when stored
    std::string reason;       // the hub's or the program's words, when not stored
};

// What a pass of uploads did: one outcome per result asked for, in the same
// order, the status line, and what the window's thread still has to settle.
struct ShareReport {
    std::vector<ShareLineOutcome> lines;
    std::string status;
    OutboxPass pass;
};

class ShareService {
public:
    virtual ~ShareService() = default;
    virtual ShareSettingsShown Settings() = 0;
    // Each returns why the value was refused, or nothing when it is stored.
    virtual std::optional<std::string> SetHubAddress(const std::string& address) = 0;
    virtual std::optional<std::string> SetToken(const std::string& token) = 0;
    virtual void SetUploadAfterRun(bool on) = 0;
    virtual void SetIncludeNote(bool on) = 0;
    // Whether the user agreed to send results to the stored hub.
    virtual bool HasConsent() = 0;
    virtual void GiveConsent() = 0;
    // Exactly the text an upload of this result file would send; nothing when
    // the file cannot be read or is no result.
    virtual std::optional<std::string> Payload(const std::string& resultPath) = 0;
    // On the window's thread: reads what the pass needs (hub, token) and
    // puts the results into the outbox. The job it returns sends them; it runs
    // beside the window's thread and touches no setting.
    virtual std::function<ShareReport()> PrepareUpload(
        const std::vector<std::string>& resultPaths) = 0;
    // On the window's thread, with the job's report: the trace and what the
    // hub's answers mean for the stored settings.
    virtual void Settle(const ShareReport& report) = 0;
};

}  // namespace fw
