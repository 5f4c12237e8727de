/*
 * Turns the counts of one outbox pass into a single status line, and one entry's upload outcome
 * into its summary text. Only non-zero counts appear, in a fixed order, joined with "; ".
 */
#include "share/share_status.h"

namespace fw {

namespace {

// Uses the singular only for exactly 1: 1 gives "1 result", 3 gives "3 results".
std::string Results(int count) {
    return std::to_string(count) + (count == 1 ? " result" : " results");
}

}  // namespace

std::string ShareStatusText(const OutboxPass& pass) {
    std::string text;
    auto add = [&text](const std::string& part) { text += text.empty() ? part : "; " + part; };
    if (pass.sent > 0) {
        add(Results(pass.sent) + " shared");
    }
    if (pass.refused > 0) {
        add(Results(pass.refused) + " refused by the hub (kept in Outbox\\Refused)");
    }
    if (pass.damaged > 0) {
        add(Results(pass.damaged) + " damaged (kept in Outbox\\Damaged)");
    }
    // When both flags are set, the refused token is reported and unreachability is not.
    if (pass.tokenRefused) {
        add("the hub refused the rig token: enter a new one");
    } else if (pass.unreachable) {
        add("the hub cannot be reached");
    }
    if (pass.waiting > 0) {
        add(Results(pass.waiting) + " waiting in the outbox");
    }
    return text.empty() ? "Nothing to share" : text;
}

std::string ShareStateText(const SentResult& result) {
    switch (result.answer.outcome) {
        case UploadOutcome::Stored:
        case UploadOutcome::AlreadyStored:
            return result.answer.pageUrl;
        case UploadOutcome::Refused:
            return "refused by the hub: " + result.answer.reason;
        case UploadOutcome::TokenRefused:
            return "waiting in the outbox (the hub refused the rig token)";
        case UploadOutcome::Unreachable:
            break;
    }
    // Unreachable, and any value outside the listed cases, falls through to the plain outbox text.
    return "waiting in the outbox";
}

}  // namespace fw
