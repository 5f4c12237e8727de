#pragma once
// What the "Share results..." window asks of the sharing engine: the stored
// sharing settings, the consent kept per hub, the text that leaves the PC,
// and one upload. The window only shows and forwards; every rule about what
// is stored, stripped, queued or retried stays in the engine.
#include <optional>
#include <string>

namespace fw {

// The sharing settings as the window shows them. The token itself never
// comes back: only whether there is one and its last characters.
struct ShareSettingsShown {
    std::string hubAddress;
    bool hasToken = false;
    std::string tokenEnd;  // the token's last four characters
    bool uploadAfterRun = false;
    bool includeNote = false;
};

enum class UploadOutcomeKind {
    Stored,         // the hub keeps it now (or already had it)
    Queued,         // the hub could not be reached or was busy: kept, sent later
    TokenRefused,   // unknown or revoked token: kept, not sent until the token changes
    ResultRefused,  // the hub refused the result itself: set aside with its reason
    NotSent,        // nothing could be sent (no hub set, the file cannot be read)
};

struct UploadOutcome {
    UploadOutcomeKind kind = UploadOutcomeKind::NotSent;
    std::string pageAddress;  // the result's page on the hub, when stored
    std::string reason;       // the hub's or the program's words, when not stored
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
    // Whether the user agreed to send results to `hubAddress`.
    virtual bool HasConsent(const std::string& hubAddress) = 0;
    virtual void GiveConsent(const std::string& hubAddress) = 0;
    // Exactly the text an upload of this result file would send; nothing when
    // the file cannot be read or is no result.
    virtual std::optional<std::string> Payload(const std::string& resultPath) = 0;
    // Sends one result file (through the outbox). Blocks: called beside the
    // window's thread, never on it.
    virtual UploadOutcome Upload(const std::string& resultPath) = 0;
};

}  // namespace fw
