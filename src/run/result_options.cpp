/*
 * Builds what a result file takes from a run: a record that starts with the game's version, its
 * executable bitness and the driver version, and the request's options together with what the run
 * worked out.
 */
#include "run/result_options.h"

#include "game/discovery.h"
#include "game/game_paths.h"

namespace fw {

ResultRecord StartResultRecord(const std::string& timestamp, const DateTime& started,
                               const GameInstall& install, SystemSources& system) {
    ResultRecord record;
    record.timestamp = timestamp;
    record.started = started;
    record.gameVersion = install.GameVersion;
    record.gameBitness = GameBitness(GamePaths(install).ExeFolder());
    record.graphicsDriverVersion = system.AdapterDriverVersion();
    return record;
}

ResultOptions MakeResultOptions(const RunRequest& request, const RunFacts& facts) {
    ResultOptions o;
    // Copies only the RunOptions part, so rendererSwitch, exeFolder and the results fields stay
    // behind.
    static_cast<RunOptions&>(o) = request.options();
    o.modeTitle = facts.modeTitle;
    o.rendererTitle = facts.rendererTitle;
    o.demoTitle = facts.demoTitle;
    o.runCount = facts.runCount;
    o.customConfigUsed = facts.customConfigUsed;
    return o;
}

}  // namespace fw
