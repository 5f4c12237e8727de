#pragma once
// One round of sharing, split by thread: what the stored settings allow is
// read before (on the thread that owns the settings), the outbox is sent on a
// thread of its own, and what the hub said of the token is kept after.
#include <optional>
#include <string>

#include "share/outbox.h"
#include "share/share_settings.h"

namespace fw {

enum class ShareBlock {
    None,
    NoHub,            // no hub address is stored
    NoConsent,        // the user has not agreed to send to this hub
    TokenUnreadable,  // the stored token cannot be opened on this PC
    TokenRefused,     // the hub refused this token; nothing goes until it changes
};

struct ShareRound {
    std::optional<ShareTarget> target;  // set when block is None
    ShareBlock block = ShareBlock::None;
    std::string message;  // why nothing is sent; "" when something may be
};

ShareRound PrepareShareRound(ShareSettings& settings);

// Keeps that the hub refused the token, so that the user is told once and
// nothing is sent again until the token changes. True when this pass is the
// one that found it out (the moment to tell the user).
bool FinishShareRound(ShareSettings& settings, const OutboxPass& pass);

// Puts a finished run's result file into the outbox as the settings say
// (with or without its note). The payload's error is set when the file is no
// result; `queued` whether it waits in the outbox now.
struct QueuedResult {
    SharePayload payload;
    bool queued = false;
};
QueuedResult QueueForSharing(ShareSettings& settings, Outbox& outbox, std::string_view resultFile,
                             const std::string& fileName);

}  // namespace fw
