#pragma once
// framewright-hub's command line: "serve" and "admin ...". Parsed apart from
// running, so that every form is tested without a server.
#include <optional>
#include <string>
#include <vector>

namespace fw::hub {

enum class HubAction {
    Serve,
    OwnerAdd,
    OwnerVisibility,
    TokenAdd,
    TokenRevoke,
    AllowAnonymous,
    ResultDelete,
};

struct HubCommand {
    HubAction action = HubAction::Serve;
    std::string listen = "127.0.0.1:8080";
    std::string database;  // empty: the data folder's default file
    std::string owner;
    std::string rig;
    std::string visibility;      // OwnerAdd (default private), OwnerVisibility
    bool allow = false;          // AllowAnonymous
    std::string resultId;        // ResultDelete
    int uploadsPerMinute = 120;  // Serve: per rig (or anonymous address); 0 for no limit
};

struct HubCommandParse {
    std::optional<HubCommand> command;
    std::string error;  // one sentence
};

HubCommandParse ParseHubCommand(const std::vector<std::string>& args);

extern const char* const kHubUsage;

// "sqlite:" + the default database file in the data folder ($FRAMEWRIGHT_HUB_DATA,
// $XDG_DATA_HOME/framewright-hub, ~/.local/share/framewright-hub), made if missing.
std::string DefaultDatabaseUrl();

}  // namespace fw::hub
