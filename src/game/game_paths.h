#pragma once
// Every path Framewright reads, writes, sets aside or deletes in the game's
// installation, in the user's game folder and beside the program. Nothing else
// in the program builds a path into the game; what a run does with each of
// them is told in game_files.h.
#include <string>

#include "game/game_install.h"

namespace fw {

// The game's four demo configuration files, without ".cfg", in the order they
// are set aside.
inline constexpr const char* kDemoConfigNames[] = {"benchmark_cpuice", "benchmark_cpuisland",
                                                   "benchmark_gpu", "coredemo"};

class GamePaths {
public:
    explicit GamePaths(const GameInstall& install) : install_(install) {}

    // The installation folder: autoexec.cfg is executed by the game at start.
    std::string Autoexec() const { return install_.CFGPath + "autoexec.cfg"; }
    std::string AutoexecAside() const { return install_.CFGPath + "autoexec_old.cfg"; }
    // The game's general log, rewritten by the game at every start.
    std::string GameLog() const { return install_.CFGPath + "Game.log"; }

    // Game\Config: the configuration groups and the demo configuration files.
    std::string ConfigFolder() const { return install_.InstallDir + "Game\\Config\\"; }
    std::string CVarGroups() const { return install_.CVarGroupsPath; }
    std::string CVarGroupsAside() const { return ConfigFolder() + "CVarGroupsold\\"; }
    std::string DemoConfig(const std::string& name) const { return ConfigFolder() + name + ".cfg"; }
    std::string DemoConfigAside(const std::string& name) const {
        return ConfigFolder() + name + "old.cfg";
    }

    // The user's game folder (My Games\Crysis): game.cfg and the screenshots.
    std::string GameConfig() const { return install_.CrysisConfigPath + "game.cfg"; }
    std::string GameConfigAside() const { return install_.CrysisConfigPath + "gameold.cfg"; }
    std::string UserScreenShots() const { return install_.CrysisConfigPath + "ScreenShots\\"; }
    std::string UserScreenShotsAside() const {
        return install_.CrysisConfigPath + "ScreenShotsold\\";
    }
    // The picture the game takes at the asked frame into an emptied folder.
    std::string GameScreenshot() const { return UserScreenShots() + "ScreenShot0000.jpg"; }

    // The game's executable folder.
    std::string ExeFolder() const { return install_.BinPath; }

    // Game\Levels: the demo files a run copies in, and the log the game
    // appends to for each demo it plays.
    std::string DemoFile(const std::string& relative) const { return install_.DemoPath + relative; }
    std::string DemoLog(const std::string& level, const std::string& demo) const {
        return install_.DemoPath + level + "\\" + demo + ".log";
    }

    // Beside the program: its own configuration groups, its screenshot store
    // and the journal of the run under way.
    std::string ProgramCVarGroups() const { return install_.ProgramFolder + "CVarGroups\\"; }
    std::string ProgramScreenShots() const { return install_.ScreenShotsPath; }
    std::string Journal() const { return install_.ProgramFolder + "RunInProgress.dat"; }

private:
    const GameInstall& install_;
};

}  // namespace fw
