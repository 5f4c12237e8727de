/*
 * Runs the two console sharing commands against the stored settings. RunShareWithCommand checks
 * that the settings exist, then either forgets sharing or checks the hub address and token before
 * storing token, address and consent in that order. RunUploadCommand prepares a share round, stops
 * on any block, sends the outbox of the results folder once, lets FinishShareRound record what the
 * hub answered, and turns the pass's counts into an exit code and console lines.
 */
#include "app/share_command.h"

#include "app/compare_command.h"
#include "settings/settings_store.h"
#include "share/hub_address.h"
#include "share/outbox.h"
#include "share/share_round.h"
#include "share/share_settings.h"
#include "share/share_status.h"

namespace fw {

namespace {

// Every refusal is one console line starting "Refused: " with the Refused exit code.
ShareCommandOutcome Refused(std::string reason) {
    return {ExitCode::Refused, {"Refused: " + std::move(reason)}};
}

}  // namespace

ShareCommandOutcome RunShareWithCommand(const CommandArgs& args, ShareCommandServices& services) {
    SettingsStore store(services.registry);
    if (!store.Exists()) {
        return Refused("Framewright's settings are missing; install Framewright first.");
    }
    ShareSettings settings(store, services.protector);
    // "off" is handled before the address is parsed, so the hub and token arguments play no part
    // in it.
    if (args.shareOff) {
        settings.Forget();
        return {ExitCode::Finished, {"Results are no longer shared."}};
    }
    const std::optional<WebAddress> hub = ParseHubAddress(args.shareHub);
    if (!hub) {
        return Refused("\"" + args.shareHub + "\" is no http or https address of a results hub.");
    }
    if (!IsUsableToken(args.shareToken)) {
        return Refused("The rig token must be visible characters without blanks.");
    }
    // The token first: an address without its token would send anonymously.
    if (!settings.SetToken(args.shareToken)) {
        return Refused("Windows would not protect the rig token; nothing was stored.");
    }
    settings.SetHubAddress(args.shareHub);
    settings.GiveConsent(*hub);
    return {ExitCode::Finished,
            {"Results are shared with " + HubAddressKey(*hub) + " (rig token " +
             settings.TokenHint() + ")."}};
}

ShareCommandOutcome RunUploadCommand(ShareCommandServices& services) {
    SettingsStore store(services.registry);
    ShareSettings settings(store, services.protector);
    const ShareRound round = PrepareShareRound(settings);
    // Only ShareBlock::None goes on to send; a refused token keeps its own exit code, and every
    // other block is a plain refusal carrying the round's message.
    switch (round.block) {
        case ShareBlock::None:
            break;
        case ShareBlock::TokenRefused:
            return {ExitCode::TokenRefused, {round.message}};
        case ShareBlock::NoHub:
        case ShareBlock::NoConsent:
        case ShareBlock::TokenUnreadable:
            return Refused(round.message);
    }
    Outbox outbox(services.files, OutboxFolder(CommandResultsFolder(services.registry,
                                                                    services.files, services.os)));
    UploadClient client(services.poster);
    const OutboxPass pass = outbox.Send(client, *round.target);
    FinishShareRound(settings, pass);

    ShareCommandOutcome outcome;
    outcome.lines = pass.traceLines;
    outcome.lines.push_back(ShareStatusText(pass));
    // Checked in order, so the first match wins: a pass with tokenRefused and 2 waiting gives
    // TokenRefused; 0 waiting and 1 refused gives UploadsSetAside; none of these gives Finished.
    outcome.exitCode = pass.tokenRefused                      ? ExitCode::TokenRefused
                       : pass.waiting > 0                     ? ExitCode::UploadsWaiting
                       : pass.refused > 0 || pass.damaged > 0 ? ExitCode::UploadsSetAside
                                                              : ExitCode::Finished;
    return outcome;
}

}  // namespace fw
