// libFuzzer target over the note a run keeps beside the program: whatever the
// file holds, what it decodes to must survive being written and read again,
// field by field, since the repair after a crash trusts exactly that.
// Input: the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "game/game_files.h"

namespace {

using fw::fuzz::Check;

void CheckSame(const fw::RunRecord& a, const fw::RunRecord& b) {
    Check(a.exeName == b.exeName, "exe name changes when written and read");
    Check(a.exeFolder == b.exeFolder, "exe folder changes when written and read");
    Check(a.autoexecText == b.autoexecText, "autoexec text changes when written and read");
    Check(a.demoLogPath == b.demoLogPath, "demo log path changes when written and read");
    Check(a.screenshotsSetAside == b.screenshotsSetAside,
          "screenshot flag changes when written and read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fw::RunRecord decoded = fw::DecodeRunRecord(text);
    const std::string written = fw::EncodeRunRecord(decoded);
    // One line per field: a line break inside a value must not end its line.
    Check(fw::SplitLines(written).size() == 5, "the written note is not five lines");
    const fw::RunRecord again = fw::DecodeRunRecord(written);
    CheckSame(decoded, again);
    Check(fw::EncodeRunRecord(again) == written, "writing the note twice differs");
    return 0;
}
