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
    o.mode = request.mode;
    o.modeTitle = facts.modeTitle;
    o.rows = request.rows;
    o.customSize = request.customSize;
    o.customWidth = request.customWidth;
    o.customHeight = request.customHeight;
    o.qualityLevel = request.qualityLevel;
    o.markedQuality = request.markedQuality;
    o.aaItem = request.aaItem;
    o.afItem = request.afItem;
    o.aaText = request.aaText;
    o.afText = request.afText;
    o.renderer = request.renderer;
    o.rendererTitle = facts.rendererTitle;
    o.demoItem = request.demoItem;
    o.cpuDemoItem = request.cpuDemoItem;
    o.customDemoPath = request.customDemoPath;
    o.levelName = request.levelName;
    o.demoTitle = facts.demoTitle;
    o.runsVga = request.runsVga;
    o.runsCpu = request.runsCpu;
    o.runCount = facts.runCount;
    o.skipFirst = request.skipFirst;
    o.multiGpu = request.multiGpu;
    o.boost = request.boost;
    o.randomExe = request.randomExe;
    o.screenshot = request.screenshot;
    o.screenshotFrame = request.screenshotFrame;
    o.note = request.note;
    o.useCustomConfig = request.useCustomConfig;
    o.customConfigPath = request.customConfigPath;
    o.customConfigFound = request.customConfigFound;
    o.customConfigLines = request.customConfigLines;
    o.customConfigUsed = facts.customConfigUsed;
    return o;
}

}  // namespace fw
