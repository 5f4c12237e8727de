#pragma once
// The lines one playback appends to the demo log.
#include <string>
#include <string_view>
#include <vector>

#include "gamesim/fault_config.h"
#include "gamesim/playback_figures.h"

namespace fw::gamesim {

// Windows-1252 text, every line ended by CR LF, so that a later playback
// appended to the same file starts on a line of its own. The faults that
// change the log's text (short, comma, missing label, garbage) are applied
// here; the others leave it as the game writes it. Min FPS and Max FPS are
// kept over the whole playback, as the engine keeps them: a later run's
// extremes include the earlier runs'. With `profiler` on, the profiler's peak
// lines stand after the start line and inside every block.
std::string PlaybackLogText(const std::vector<RunFigures>& runs, Fault fault,
                            bool profiler = false);

// The profiler is on when the console variable "profile" is set to anything
// but 0, on the command line ("+profile 1") or in autoexec.cfg ("profile = 1").
bool ProfilerOn(const GameCommandLine& commandLine, std::string_view autoexecText);

}  // namespace fw::gamesim
