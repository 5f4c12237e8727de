#pragma once
// What a result file records of the run beside its measurements: the game and
// the graphics driver it ran with, and the options of the run request with
// what the run worked out from them.
#include <string>

#include "game/game_install.h"
#include "platform/clock.h"
#include "platform/system_sources.h"
#include "results/result_record.h"
#include "run/run_request.h"

namespace fw {

// The record of a run that starts now: its name and start, the game library's
// version, which executable the run starts ("32" or "64" by its folder, as
// discovery chose it) and the graphics driver's version.
ResultRecord StartResultRecord(const std::string& timestamp, const DateTime& started,
                               const GameInstall& install, SystemSources& system);

// The results folder and the program version are kept elsewhere in the record.
ResultOptions MakeResultOptions(const RunRequest& request, const RunFacts& facts);

}  // namespace fw
