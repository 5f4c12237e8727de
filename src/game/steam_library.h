#pragma once
// What Steam's own files say about where a game lies: the list of libraries
// (steamapps\libraryfolders.vdf in Steam's folder) and the manifest of one game
// in the library holding it (steamapps\appmanifest_N.acf), whose "installdir"
// names the game's folder under steamapps\common\.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// More are not looked at: each costs a file look-up at start-up.
inline constexpr std::size_t kMaxSteamLibraries = 64;

// The library folders the list names, as written (UTF-8 turned into the
// system's texts). Both shapes Steam has written: "N" { "path" "..." } and the
// older "N" "...". Empty when the text is unreadable.
std::vector<std::string> SteamLibraryFolders(std::string_view libraryFoldersText);

// The manifest's "installdir": one folder name, never a path (a name that
// would lead out of steamapps\common\ gives nothing).
std::optional<std::string> SteamInstallDirName(std::string_view appManifestText);

}  // namespace fw
