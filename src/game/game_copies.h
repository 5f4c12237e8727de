#pragma once
// Where the copies of the game sold online lie. None of their stores writes
// the game's own key; each leaves its own trace: GOG a key of its own, Steam
// an uninstall entry and its library files, the EA app and Origin only their
// usual game folders. The copies are offered one by one, each read only when
// the one before it was not taken, so a start that found its copy reads
// nothing more.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/registry.h"

namespace fw {

enum class CopySource { Chosen, RetailKey, Gog, SteamEntry, SteamLibrary, EaApp, Origin };

struct GameCopy {
    CopySource source = CopySource::RetailKey;
    std::string installDir;  // ends with "\"
    std::string foundAt;     // where it was read, for the trace
};

// A folder as another program stored it, made a folder text of the system's:
// "/" turned into "\", a trailing "\" added. Nothing when it is not an
// absolute folder (drive or network share) or holds what no folder name can.
std::optional<std::string> InstallFolderText(std::string_view stored);

// The installation folder of a chosen game executable: the folder above the
// executable's own folder (the game keeps it in Bin32\ or Bin64\).
std::string InstallDirOfExe(const std::string& exePath);

// Offers GOG's copy, Steam's (its uninstall entry, then every library Steam
// lists) and the EA app's and Origin's usual folders, in this order, to
// `take`, until it answers true. A source that is missing, damaged or names a
// folder that does not exist is passed over.
void VisitOnlineCopies(Registry& registry, FileSystem& files,
                       const std::function<bool(const GameCopy&)>& take);

}  // namespace fw
