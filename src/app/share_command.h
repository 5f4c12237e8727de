#pragma once
// /share-with URL TOKEN, /share-with off and /upload: setting up a rig's
// sharing by script, and sending its outbox, without the window.
#include <string>
#include <vector>

#include "app/command_args.h"
#include "platform/file_system.h"
#include "platform/http_poster.h"
#include "platform/os_info.h"
#include "platform/registry.h"
#include "platform/secret_protector.h"

namespace fw {

struct ShareCommandServices {
    Registry& registry;
    FileSystem& files;
    OsInfo& os;
    SecretProtector& protector;
    HttpPoster& poster;
};

struct ShareCommandOutcome {
    ExitCode exitCode = ExitCode::Finished;
    // What the console shows, one line each; never the token.
    std::vector<std::string> lines;
};

// Stores the hub's address and the token (protected) exactly as the window's
// sharing settings do, and the user's consent for that hub; or, for "off",
// forgets both. Refused (nothing stored) for an address that is no http or
// https address, an unusable token, or settings the program cannot write.
ShareCommandOutcome RunShareWithCommand(const CommandArgs& args, ShareCommandServices& services);

// Sends the outbox once. Finished: the outbox is empty. Refused: no hub to
// share with. UploadsWaiting, TokenRefused, UploadsSetAside: as the usage
// text says.
ShareCommandOutcome RunUploadCommand(ShareCommandServices& services);

}  // namespace fw
