#pragma once
// Finding the game: its folders from its registry key, and its version.
#include <optional>
#include <string>

#include "game/game_copies.h"
#include "game/game_install.h"
#include "platform/file_system.h"
#include "platform/os_info.h"
#include "platform/registry.h"
#include "settings/setting_names.h"

namespace fw {

inline constexpr const char* kValueNotAvailable = "Value Not Available";
inline constexpr const char* kUnknownVersionLabel = "Unknow";
inline constexpr const char* kUnsupportedVersionMessage =
    "Please install the official v1.2 or 1.2.1 patch! NOT READY TO BENCH!";

// Three passes, each turning the first "," into "." and deleting the first blank.
std::string NormaliseVersion(std::string text);

struct VersionVerdict {
    std::optional<std::string> label;  // shown beside "Crysis version:"
    bool refused = false;              // the run button goes off for good
};

VersionVerdict JudgeGameVersion(const std::string& normalisedVersion);

struct DiscoveryResult {
    // The game's folders were filled (from a copy taken, or from the game's
    // key when no copy passed its version check).
    bool installDirFound = false;
    // The game library's FileVersion as read, before normalising; the version
    // reader holds it from here on.
    std::string fileVersionText;
    VersionVerdict verdict;
    // The copy whose folders were filled (its verdict may still refuse it);
    // nothing when none was found.
    std::optional<GameCopy> copy;
};

// Start-up's second check: the game's key opens the way the settings key is
// opened, for reading and writing and never created.
bool GameKeyOpens(Registry& registry);

// Fills the game's folders and reads the game library's version. The copies
// are tried in this order, the first whose folder exists and whose library
// passes the version check winning: the executable the user chose last
// (`chosenExe`, may be empty), the game's own key, then the copies sold online
// (game_copies.h), which are read only when no copy before them passed.
// When none passes, the game's key decides as it always did: its folders and
// refused version, or, without "InstallDir", the version of the bare
// "CrySystem.dll". The keys are read on their own, so the settings store stays
// at the settings key. The 64-bit query's error propagates.
DiscoveryResult DiscoverGame(Registry& registry, OsInfo& os, FileSystem& files,
                             GameInstall& install, const std::string& chosenExe = {});

// The copy of a game executable the user chose: its folders and version,
// checked as at start-up, whatever the verdict.
DiscoveryResult UseChosenGame(const std::string& exePath, OsInfo& os, FileSystem& files,
                              GameInstall& install);

// Which game a run in this executable folder starts: "32" for a folder that
// ends in "Bin32\", "64" for "Bin64\" (in any case), "" for any other.
std::string GameBitness(const std::string& exeFolder);

// The folder of a chosen file as drive letter + ":" + folder + "\".
std::string FolderOfChosenFile(const std::string& filePath);

}  // namespace fw
