#pragma once
// The journal of the run under way, kept beside the program from before the
// first game file changes until everything is back. While it exists, some of
// the game's or the user's files may be set aside; the next run, the Exit
// button and the next start read it to put them back without guessing.
#include <optional>
#include <string>

namespace fw {

struct RunJournal {
    std::string exeName;               // the random name in use, or ""
    std::string exeFolder;             // the folder of the renamed executable
    std::string autoexecText;          // the autoexec.cfg the run wrote, or ""
    std::string demoLogPath;           // the demo log the run reads
    bool screenshotsSetAside = false;  // the user's ScreenShots folder waits as ScreenShotsold
    // Read to its last line; a journal cut short may hold a shortened text.
    bool complete = true;
};

// The journal's file text: a first line naming the format, then one
// "name=value" line per field, with backslash escapes for line breaks.
std::string EncodeRunJournal(const RunJournal& journal);

// Reads as much as can be read: the current format, the earlier one without
// the first line, and damaged texts (cut short, foreign bytes) whose readable
// lines still count. Unknown lines are skipped.
RunJournal DecodeRunJournal(const std::string& text);

}  // namespace fw
