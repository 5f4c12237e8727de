/*
 * Decides before a pass whether sharing may go ahead, checking in turn the hub address, the user's
 * consent for it, an earlier token refusal and a readable token, with the first failed check
 * giving the block and its message. After the pass the token refusal is stored, and
 * QueueForSharing builds a payload and adds it to the outbox.
 */
#include "share/share_round.h"

#include "share/hub_address.h"

namespace fw {

ShareRound PrepareShareRound(ShareSettings& settings) {
    ShareRound round;
    const std::optional<WebAddress> hub = settings.Hub();
    if (!hub) {
        round.block = ShareBlock::NoHub;
        round.message = "No results hub is set to share with.";
        return round;
    }
    if (!settings.HasConsent(*hub)) {
        round.block = ShareBlock::NoConsent;
        round.message = "Sharing with " + HubAddressKey(*hub) + " has not been agreed to.";
        return round;
    }
    // A refused token blocks before the token is read, until SetToken clears the flag.
    if (settings.TokenRefused()) {
        round.block = ShareBlock::TokenRefused;
        round.message = "The hub refused the rig token; results wait until a new one is given.";
        return round;
    }
    round.target = settings.Target();
    if (!round.target) {
        round.block = ShareBlock::TokenUnreadable;
        round.message = "The stored rig token cannot be read on this PC; give it again.";
    }
    return round;
}

bool FinishShareRound(ShareSettings& settings, const OutboxPass& pass) {
    // Only a refusal not yet stored sets the flag and returns true, so the user is told once.
    if (!pass.tokenRefused || settings.TokenRefused()) {
        return false;
    }
    settings.SetTokenRefused(true);
    return true;
}

QueuedResult QueueForSharing(ShareSettings& settings, Outbox& outbox, std::string_view resultFile,
                             const std::string& fileName) {
    QueuedResult result;
    result.payload = MakeSharePayload(resultFile, fileName, settings.IncludeNote());
    // Outbox::Add runs only for a payload without an error.
    result.queued = result.payload.error.empty() && outbox.Add(result.payload);
    return result;
}

}  // namespace fw
