/*
 * Turns a RunJournal into line text and back. EncodeRunJournal writes the format line, one escaped
 * "aside" line per pair, the plain fields and a closing "end=1". DecodeRunJournal accepts the
 * lines in any order, then decides from the format lines it saw whether pairs count and which line
 * marks a complete text. Role names go both ways through one table.
 */
#include "game/run_journal.h"

#include "common/text.h"

namespace fw {

namespace {

constexpr const char* kFormatLine = "Framewright run journal 3";
// The format before the set-aside pairs; the first had no format line at all.
constexpr const char* kEarlierFormatLine = "Framewright run journal 2";

struct RoleName {
    AsideRole role;
    const char* name;
};
// Each name must be unique and free of "|", which ParsePair splits on.
constexpr RoleName kRoleNames[] = {{AsideRole::GameConfig, "gamecfg"},
                                   {AsideRole::Autoexec, "autoexec"},
                                   {AsideRole::CVarGroups, "cvargroups"},
                                   {AsideRole::DemoConfig, "democfg"},
                                   {AsideRole::ScreenShots, "screenshots"}};

const char* RoleText(AsideRole role) {
    for (const auto& entry : kRoleNames) {
        if (entry.role == role) {
            return entry.name;
        }
    }
    // Reached only for a role absent from the table; its empty name then matches nothing in
    // RoleOf, so such a pair is dropped on reading.
    return "";
}

std::optional<AsideRole> RoleOf(const std::string& text) {
    for (const auto& entry : kRoleNames) {
        if (text == entry.name) {
            return entry.role;
        }
    }
    return std::nullopt;
}

// Only backslash, CR and LF are escaped, which keeps each field on one line and makes Unescape its
// exact inverse: C:\G followed by a line break is written C:\\G\n.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[++i];
            out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "role|original|aside"; a Windows path holds no "|".
std::optional<AsidePair> ParsePair(const std::string& value) {
    // Exactly two bars are required; with one or three the line is no pair.
    // "gamecfg|C:\a\game.cfg|C:\a\gameold.cfg" splits into role, original and aside, and empty
    // parts are accepted as they stand.
    const auto first = value.find('|');
    const auto second = first == std::string::npos ? first : value.find('|', first + 1);
    if (second == std::string::npos || value.find('|', second + 1) != std::string::npos) {
        return std::nullopt;
    }
    const auto role = RoleOf(value.substr(0, first));
    if (!role) {
        return std::nullopt;
    }
    return AsidePair{*role, value.substr(first + 1, second - first - 1), value.substr(second + 1)};
}

}  // namespace

std::string EncodeRunJournal(const RunJournal& journal) {
    std::string text = std::string(kFormatLine) + "\r\n";
    // Pairs come first, in the order set aside, ahead of the long autoexec text at the end.
    for (const AsidePair& pair : journal.aside) {
        text += "aside=" +
                Escape(std::string(RoleText(pair.role)) + "|" + pair.original + "|" + pair.aside) +
                "\r\n";
    }
    // "end=1" is written last, so finding it shows that every line before it was written.
    return text + "exe=" + Escape(journal.exeName) + "\r\nexefolder=" + Escape(journal.exeFolder) +
           "\r\ndemolog=" + Escape(journal.demoLogPath) +
           "\r\nshots=" + (journal.screenshotsSetAside ? "1" : "0") +
           "\r\nautoexec=" + Escape(journal.autoexecText) + "\r\nend=1\r\n";
}

RunJournal DecodeRunJournal(const std::string& text) {
    RunJournal journal;
    bool currentFormat = false;
    bool secondFormat = false;
    bool sawEnd = false;
    bool sawShots = false;
    // A repeated key overwrites its earlier value, except "aside", whose pairs accumulate in file
    // order.
    for (const auto& line : SplitLines(text)) {
        if (line == kFormatLine) {
            currentFormat = true;
            continue;
        }
        if (line == kEarlierFormatLine) {
            secondFormat = true;
            continue;
        }
        // The key ends at the first "=", so a value may itself hold "="; a line without one is
        // skipped.
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, eq);
        const std::string value = Unescape(line.substr(eq + 1));
        if (key == "exe") {
            journal.exeName = value;
        } else if (key == "exefolder") {
            journal.exeFolder = value;
        } else if (key == "autoexec") {
            journal.autoexecText = value;
        } else if (key == "demolog") {
            journal.demoLogPath = value;
        } else if (key == "shots") {
            journal.screenshotsSetAside = value == "1";
            sawShots = true;
        } else if (key == "aside") {
            // A malformed pair or one with an unknown role is dropped without failing the rest.
            if (auto pair = ParsePair(value)) {
                journal.aside.push_back(*pair);
            }
        } else if (key == "end") {
            sawEnd = true;
        }
    }
    // Only the current format line clears earlierFormat; a second-format journal counts as earlier
    // too.
    journal.earlierFormat = !currentFormat;
    if (journal.earlierFormat) {
        journal.aside.clear();  // pairs came only with the current format
    }
    // The first format had no last line of its own; its screenshot line came last.
    journal.complete = currentFormat || secondFormat ? sawEnd : sawShots;
    // A second-format text cut before "end=1" is incomplete even with its shots line, while a
    // first-format text that reached its shots line is complete.
    return journal;
}

}  // namespace fw
