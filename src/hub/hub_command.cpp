/*
 * Parses framewright-hub's arguments into a HubCommand and finds the default database location.
 * ParseHubCommand takes args[0] as the command word, pulls each known option out of the rest
 * wherever it stands, collects the leftover words, then matches them against the fixed admin
 * forms. The first error stops parsing and comes back as one message with no command.
 * DefaultDatabaseUrl stands apart: it picks a data folder from the environment and creates it.
 */
#include "hub/hub_command.h"

#include <cstdlib>
#include <filesystem>

namespace fw::hub {

const char* const kHubUsage =
    "usage: framewright-hub serve [--listen HOST:PORT] [--database URL] [--uploads-per-minute N]\n"
    "       framewright-hub admin --database URL owner add NAME [--visibility "
    "public|unlisted|private]\n"
    "       framewright-hub admin --database URL owner visibility NAME public|unlisted|private\n"
    "       framewright-hub admin --database URL token add --owner NAME --rig NAME\n"
    "       framewright-hub admin --database URL token revoke --owner NAME --rig NAME\n"
    "       framewright-hub admin --database URL allow-anonymous on|off\n"
    "       framewright-hub admin --database URL result delete ID\n"
    "URL is sqlite:PATH or postgresql://...\n";

namespace {

bool IsVisibility(const std::string& v) {
    return v == "public" || v == "unlisted" || v == "private";
}

HubCommandParse Fail(std::string error) {
    return HubCommandParse{std::nullopt, std::move(error)};
}

}  // namespace

HubCommandParse ParseHubCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        return Fail("no command given");
    }
    HubCommand command;
    std::vector<std::string> words;
    // Options may stand anywhere after the command word.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that take a text value share one branch; repeating one overwrites its earlier
        // value.
        std::string* target = a == "--listen"       ? &command.listen
                              : a == "--database"   ? &command.database
                              : a == "--owner"      ? &command.owner
                              : a == "--rig"        ? &command.rig
                              : a == "--visibility" ? &command.visibility
                                                    : nullptr;
        if (target) {
            // The next argument is taken even when it starts with "--", so "--owner --rig" sets
            // the owner to "--rig".
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                return Fail(a + " needs a value");
            }
            *target = args[++i];
        } else if (a == "--uploads-per-minute" && args[0] == "serve") {
            // Recognised only after serve; under admin it falls to the unknown-option branch. At
            // most seven digits keeps std::stoi within int range (up to 9999999), and 0 passes.
            const std::string value = i + 1 < args.size() ? args[++i] : "";
            if (value.empty() || value.size() > 7 ||
                value.find_first_not_of("0123456789") != std::string::npos) {
                return Fail("--uploads-per-minute needs a whole number");
            }
            command.uploadsPerMinute = std::stoi(value);
        } else if (a.rfind("--", 0) == 0) {
            return Fail("unknown option " + a);
        } else {
            words.push_back(a);
        }
    }
    if (args[0] == "serve") {
        if (!words.empty()) {
            return Fail("serve takes no word " + words[0]);
        }
        return HubCommandParse{command, ""};
    }
    // Checked only after the options were read, so a bad option gives its own error before the
    // unknown command is named.
    if (args[0] != "admin") {
        return Fail("unknown command " + args[0]);
    }
    // Every admin form needs the database given, checked before the words are matched.
    if (command.database.empty()) {
        return Fail("admin needs --database URL");
    }
    // True when the words are exactly the expected ones followed by `extra` more: "owner add
    // alice" with {owner, add} and 1 has size 3 and matches.
    auto words_are = [&](std::initializer_list<const char*> expected, std::size_t extra) {
        if (words.size() != expected.size() + extra) {
            return false;
        }
        std::size_t i = 0;
        for (const char* w : expected) {
            if (words[i++] != w) {
                return false;
            }
        }
        return true;
    };
    if (words_are({"owner", "add"}, 1)) {
        command.action = HubAction::OwnerAdd;
        command.owner = words[2];
        // The default applies only to owner add; owner visibility takes its value from the word,
        // overwriting any --visibility.
        if (command.visibility.empty()) {
            command.visibility = "private";
        }
        if (!IsVisibility(command.visibility)) {
            return Fail("--visibility is not public, unlisted or private");
        }
    } else if (words_are({"owner", "visibility"}, 2)) {
        command.action = HubAction::OwnerVisibility;
        command.owner = words[2];
        command.visibility = words[3];
        if (!IsVisibility(command.visibility)) {
            return Fail("the visibility is not public, unlisted or private");
        }
    } else if (words_are({"token", "add"}, 0) || words_are({"token", "revoke"}, 0)) {
        // Token forms take no words beyond the two; owner and rig come only from their options.
        command.action = words[1] == "add" ? HubAction::TokenAdd : HubAction::TokenRevoke;
        if (command.owner.empty() || command.rig.empty()) {
            return Fail("token " + words[1] + " needs --owner NAME and --rig NAME");
        }
    } else if (words_are({"allow-anonymous"}, 1) && (words[1] == "on" || words[1] == "off")) {
        command.action = HubAction::AllowAnonymous;
        command.allow = words[1] == "on";
    } else if (words_are({"result", "delete"}, 1)) {
        command.action = HubAction::ResultDelete;
        // Kept as text; whether it is a number is not checked here.
        command.resultId = words[2];
    } else {
        // Also reached by allow-anonymous with a word other than on or off, and by any form with
        // too many or too few words.
        return Fail("unknown admin command");
    }
    return HubCommandParse{command, ""};
}

std::string DefaultDatabaseUrl() {
    std::filesystem::path folder;
    // The first variable that is set and non-empty wins: FRAMEWRIGHT_HUB_DATA names the folder
    // itself, the other two a parent to which framewright-hub is added.
    if (const char* data = std::getenv("FRAMEWRIGHT_HUB_DATA"); data && *data) {
        folder = data;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = std::filesystem::path(xdg) / "framewright-hub";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local/share/framewright-hub";
    } else {
        // With none of them set, a folder relative to the working directory is used.
        folder = "framewright-hub-data";
    }
    // This overload reports failure by throwing std::filesystem::filesystem_error, not by a return
    // value.
    std::filesystem::create_directories(folder);
    // HOME=/home/u alone gives sqlite:/home/u/.local/share/framewright-hub/hub.sqlite.
    return "sqlite:" + (folder / "hub.sqlite").string();
}

}  // namespace fw::hub
