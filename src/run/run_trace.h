#pragma once
// The trace lines of the run's own steps: the banner, the autoexec text, the
// game's command line and the end of a game process.
#include <string>
#include <string_view>

#include "bench/run_state.h"
#include "common/trace_log.h"
#include "game/game_install.h"

namespace fw {

// The program version and the five folders. It opens with the asterisk row
// itself, without the empty line of a section head.
void TraceRunBanner(TraceLog& trace, const std::string& versionText, const GameInstall& install);
// The written autoexec.cfg text under the section of the benchmark kind.
void TraceAutoexecText(TraceLog& trace, BenchMode mode, std::string_view autoexecText);
void TraceStartOptions(TraceLog& trace, const std::string& commandLine);
void TraceProcessEnd(TraceLog& trace, const std::string& runTag, int totalCount, int doneCount);

}  // namespace fw
