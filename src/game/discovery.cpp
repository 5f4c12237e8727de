#include "game/discovery.h"

#include <string_view>

#include "common/text.h"

namespace fw {

std::string NormaliseVersion(std::string text) {
    for (int pass = 0; pass < 3; ++pass) {
        if (auto comma = text.find(','); comma != std::string::npos) {
            text[comma] = '.';
        }
        if (auto blank = text.find(' '); blank != std::string::npos) {
            text.erase(blank, 1);
        }
    }
    return text;
}

VersionVerdict JudgeGameVersion(const std::string& normalisedVersion) {
    if (normalisedVersion == "1.1.1.6115") {
        return {"1.2", false};
    }
    if (normalisedVersion == "1.1.1.6156") {
        return {"1.2.1", false};
    }
    if (normalisedVersion.empty()) {
        return {kUnknownVersionLabel, false};
    }
    return {std::nullopt, true};
}

std::string GameBitness(const std::string& exeFolder) {
    constexpr std::size_t kTailLength = 6;  // "Bin32\\"
    if (exeFolder.size() < kTailLength) {
        return "";
    }
    const std::string tail =
        ToLowerAscii(std::string_view(exeFolder).substr(exeFolder.size() - kTailLength));
    if (tail == "bin32\\") {
        return "32";
    }
    if (tail == "bin64\\") {
        return "64";
    }
    return "";
}

bool GameKeyOpens(Registry& registry) {
    return registry.CanOpenForWrite(kGameKey);
}

namespace {

// The folders of one copy and its version, before it is taken.
struct Trial {
    GameInstall install;
    DiscoveryResult result;
};

Trial TryCopy(const GameCopy& copy, const GameInstall& base, OsInfo& os, FileSystem& files) {
    Trial trial{base, {}};
    GameInstall& install = trial.install;
    install.InstallDir = copy.installDir;
    install.BinPath.clear();
    // On 64-bit Windows only Bin64 will do, on 32-bit only Bin32: the game
    // of the other width would not match the system's own checks.
    const bool wow64 = os.IsRunningUnderWow64();
    if (!wow64 && files.FolderExists(install.InstallDir + "Bin32\\")) {
        install.BinPath = install.InstallDir + "Bin32\\";
    }
    if (wow64 && files.FolderExists(install.InstallDir + "Bin64\\")) {
        install.BinPath = install.InstallDir + "Bin64\\";
    }
    install.CVarGroupsPath = install.InstallDir + "Game\\Config\\CVarGroups\\";
    install.CrysisConfigPath = os.DocumentsFolder() + "\\My Games\\Crysis\\";
    install.CFGPath = install.InstallDir;
    install.Path = install.BinPath;
    install.DemoPath = install.InstallDir + "Game\\Levels\\";
    install.ScreenShotsPath = install.ProgramFolder + "ScreenShots\\";
    trial.result.installDirFound = true;
    trial.result.fileVersionText = os.FileVersion(install.BinPath + "CrySystem.dll");
    install.GameVersion = NormaliseVersion(trial.result.fileVersionText);
    trial.result.verdict = JudgeGameVersion(install.GameVersion);
    trial.result.copy = copy;
    return trial;
}

// Only one of the two supported libraries makes a folder a copy of the game;
// a library without a version could be anything.
bool Supported(const Trial& trial) {
    return !trial.result.verdict.refused && !trial.install.GameVersion.empty();
}

DiscoveryResult Take(Trial&& trial, GameInstall& install) {
    install = std::move(trial.install);
    return std::move(trial.result);
}

}  // namespace

DiscoveryResult DiscoverGame(Registry& registry, OsInfo& os, FileSystem& files,
                             GameInstall& install, const std::string& chosenExe) {
    if (!chosenExe.empty()) {
        const std::string dir = InstallDirOfExe(chosenExe);
        if (!dir.empty() && files.FileExists(chosenExe) && files.FolderExists(dir)) {
            Trial chosen = TryCopy(GameCopy{CopySource::Chosen, dir, "the chosen " + chosenExe},
                                   install, os, files);
            if (Supported(chosen)) {
                return Take(std::move(chosen), install);
            }
        }
    }

    std::optional<Trial> retail;
    if (registry.HasValue(kGameKey, game_setting::kInstallDir)) {
        std::string dir =
            registry.ReadString(kGameKey, game_setting::kInstallDir).value_or(std::string());
        // The game stores the folder with its backslash; a key written by
        // hand or by another installer may lack it, and "Bin64\" must not
        // be glued to the folder's name.
        if (!dir.empty() && dir.back() != '\\') {
            dir += '\\';
        }
        retail = TryCopy(
            GameCopy{CopySource::RetailKey, dir,
                     std::string("HKLM") + kGameKey + " \"" + game_setting::kInstallDir + "\""},
            install, os, files);
        // The game's own key is taken as it always was, an unknown version
        // included; only a refused one lets the copies sold online be tried.
        if (!retail->result.verdict.refused) {
            return Take(std::move(*retail), install);
        }
    }

    std::optional<Trial> online;
    VisitOnlineCopies(registry, files, [&](const GameCopy& copy) {
        Trial trial = TryCopy(copy, install, os, files);
        if (!Supported(trial)) {
            return false;
        }
        online = std::move(trial);
        return true;
    });
    if (online) {
        return Take(std::move(*online), install);
    }

    if (retail) {
        return Take(std::move(*retail), install);
    }
    DiscoveryResult result;
    if (registry.KeyExists(kGameKey)) {
        result.fileVersionText = os.FileVersion(install.BinPath + "CrySystem.dll");
        install.GameVersion = NormaliseVersion(result.fileVersionText);
        result.verdict = JudgeGameVersion(install.GameVersion);
    }
    return result;
}

DiscoveryResult UseChosenGame(const std::string& exePath, OsInfo& os, FileSystem& files,
                              GameInstall& install) {
    GameCopy copy{CopySource::Chosen, InstallDirOfExe(exePath), "the chosen " + exePath};
    return Take(TryCopy(copy, install, os, files), install);
}

std::string FolderOfChosenFile(const std::string& filePath) {
    auto slash = filePath.find_last_of("\\/");
    if (slash == std::string::npos) {
        return {};
    }
    // The folder keeps its drive letter and colon as chosen ("D:"), so the
    // text up to the last separator is already the drive-letter form.
    return filePath.substr(0, slash) + "\\";
}

}  // namespace fw
