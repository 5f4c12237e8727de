// libFuzzer target over the journal a run keeps beside the program: whatever
// the file holds, what it decodes to must survive being written and read
// again, field by field, since putting the files back trusts exactly that; and
// a written journal cut short before its last line never reads as complete.
// Input: the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "game/run_journal.h"

namespace {

using fw::fuzz::Check;

void CheckSameFields(const fw::RunJournal& a, const fw::RunJournal& b) {
    Check(a.exeName == b.exeName, "exe name changes when written and read");
    Check(a.exeFolder == b.exeFolder, "exe folder changes when written and read");
    Check(a.autoexecText == b.autoexecText, "autoexec text changes when written and read");
    Check(a.demoLogPath == b.demoLogPath, "demo log path changes when written and read");
    Check(a.screenshotsSetAside == b.screenshotsSetAside,
          "screenshot flag changes when written and read");
    Check(a.aside == b.aside, "set-aside pairs change when written and read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fw::RunJournal decoded = fw::DecodeRunJournal(text);
    const std::string written = fw::EncodeRunJournal(decoded);
    // The format line, one line per pair and per field and the last line: a
    // line break inside a value must not end its line.
    const std::vector<std::string> lines = fw::SplitLines(written);
    Check(lines.size() == 7 + decoded.aside.size(),
          "the written journal has lines too many or few");

    const fw::RunJournal again = fw::DecodeRunJournal(written);
    CheckSameFields(decoded, again);
    Check(!again.earlierFormat, "a written journal reads as an earlier format");
    Check(again.complete, "a written journal reads as cut short");
    Check(fw::EncodeRunJournal(again) == written, "writing the journal twice differs");

    // Cut at the start and in the middle of every line, the last one too.
    std::size_t lineStart = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t cut : {lineStart, lineStart + lines[line].size() / 2}) {
            const fw::RunJournal shortened = fw::DecodeRunJournal(written.substr(0, cut));
            Check(!shortened.complete, "a journal cut short reads as complete");
        }
        lineStart += lines[line].size() + 2;  // CR LF
    }
    return 0;
}
