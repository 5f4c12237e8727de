#include "game/run_journal.h"

#include "common/text.h"

namespace fw {

namespace {

constexpr const char* kFormatLine = "Framewright run journal 2";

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

}  // namespace

std::string EncodeRunJournal(const RunJournal& journal) {
    return std::string(kFormatLine) + "\r\nexe=" + Escape(journal.exeName) +
           "\r\nexefolder=" + Escape(journal.exeFolder) +
           "\r\nautoexec=" + Escape(journal.autoexecText) +
           "\r\ndemolog=" + Escape(journal.demoLogPath) +
           "\r\nshots=" + (journal.screenshotsSetAside ? "1" : "0") + "\r\nend=1\r\n";
}

RunJournal DecodeRunJournal(const std::string& text) {
    RunJournal journal;
    bool currentFormat = false;
    bool sawEnd = false;
    bool sawShots = false;
    for (const auto& line : SplitLines(text)) {
        if (line == kFormatLine) {
            currentFormat = true;
            continue;
        }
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
        } else if (key == "end") {
            sawEnd = true;
        }
    }
    // The earlier format had no last line of its own; its screenshot line came last.
    journal.complete = currentFormat ? sawEnd : sawShots;
    return journal;
}

}  // namespace fw
