#pragma once
// The journal of the run under way, kept beside the program from before the
// first game file changes until everything is back. While it exists, some of
// the game's or the user's files may be set aside; the next run, the Exit
// button and the next start read it to put them back without guessing.
#include <optional>
#include <string>
#include <vector>

namespace fw {

// What a file or folder set aside stands for; it says what the run put in its
// place and so how the put-back treats what it finds under the first name.
enum class AsideRole { GameConfig, Autoexec, CVarGroups, DemoConfig, ScreenShots };

// One rename the run made: `original` now waits as `aside`. Recorded before
// the rename, so a record whose `aside` does not exist was never carried out.
struct AsidePair {
    AsideRole role = AsideRole::GameConfig;
    std::string original;
    std::string aside;
    bool operator==(const AsidePair&) const = default;
};

struct RunJournal {
    std::string exeName;               // the random name in use, or ""
    std::string exeFolder;             // the folder of the renamed executable
    std::string autoexecText;          // the autoexec.cfg the run wrote, or ""
    std::string demoLogPath;           // the demo log the run reads
    bool screenshotsSetAside = false;  // the user's ScreenShots folder is among `aside`
    // Every file and folder the run set aside, in the order it did so.
    std::vector<AsidePair> aside;
    // Written by a program that recorded no set-aside pairs: its runs used the
    // fixed "...old" names, so those are what it may have left aside.
    bool earlierFormat = false;
    // Read to its last line; a journal cut short may hold a shortened text.
    bool complete = true;
};

// The journal's file text: a first line naming the format, then one
// "name=value" line per field (one "aside=role|original|aside" line per pair,
// before the long autoexec text), with backslash escapes for line breaks.
std::string EncodeRunJournal(const RunJournal& journal);

// Reads as much as can be read: the current format, the two earlier ones (the
// second's first line, the first without one, neither with pairs), and damaged
// texts (cut short, foreign bytes) whose readable lines still count. Unknown
// lines and pairs of an unknown role are skipped.
RunJournal DecodeRunJournal(const std::string& text);

}  // namespace fw
