/*
 * Finds copies of the game installed through online stores and offers each existing folder to the
 * caller's `take` callback, stopping at the first it accepts. VisitOnlineCopies tries a fixed
 * order: a folder stored in one registry value, an uninstall entry, the manifest in each library
 * folder, then four usual install folders. Every stored text goes through InstallFolderText, which
 * turns it into an absolute folder ending in a backslash or refuses it, and each offer carries a
 * text saying where the folder was found.
 */
#include "game/game_copies.h"

#include <vector>

#include "common/text.h"
#include "game/steam_library.h"

namespace fw {

namespace {

constexpr const char* kGogKey = "\\SOFTWARE\\GOG.com\\Games\\1809223221";
constexpr const char* kGogValue = "path";
constexpr const char* kSteamEntryKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 17300";
constexpr const char* kSteamEntryValue = "InstallLocation";
constexpr const char* kSteamMachineKey = "\\SOFTWARE\\Valve\\Steam";
constexpr const char* kSteamMachineValue = "InstallPath";
constexpr const char* kSteamUserKey = "\\Software\\Valve\\Steam";
constexpr const char* kSteamUserValue = "SteamPath";
constexpr const char* kLibraryList = "steamapps\\libraryfolders.vdf";
constexpr const char* kManifest = "steamapps\\appmanifest_17300.acf";
constexpr const char* kSteamCommon = "steamapps\\common\\";

// A fixed folder and the source it is reported as.
struct UsualFolder {
    CopySource source;
    const char* folder;
};

// The folders the EA app and Origin install the game into unless told otherwise.
constexpr UsualFolder kUsualFolders[] = {
    {CopySource::EaApp, "C:\\Program Files\\EA Games\\Crysis\\"},
    {CopySource::EaApp, "C:\\Program Files (x86)\\EA Games\\Crysis\\"},
    {CopySource::Origin, "C:\\Program Files (x86)\\Origin Games\\Crysis\\"},
    {CopySource::Origin, "C:\\Program Files\\Origin Games\\Crysis\\"},
};

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Offers one stored folder; true when it was taken.
bool Offer(CopySource source, std::string_view stored, const std::string& foundAt,
           FileSystem& files, const std::function<bool(const GameCopy&)>& take) {
    // `take` sees only folders that exist; a stored text InstallFolderText refuses, or a folder
    // that is gone, is passed over.
    auto folder = InstallFolderText(stored);
    if (!folder || !files.FolderExists(*folder)) {
        return false;
    }
    return take(GameCopy{source, *folder, foundAt});
}

// Steam's own folder as the machine's and the user's keys name it, each once.
std::vector<std::string> SteamFolders(Registry& registry) {
    // Both values are read through the 32-bit view; a missing or refused value adds nothing, and
    // one naming an already listed folder in another case is dropped, so the result has zero to
    // two folders.
    std::vector<std::string> folders;
    const auto add = [&folders](const std::optional<std::string>& stored) {
        if (!stored) {
            return;
        }
        auto folder = InstallFolderText(*stored);
        if (!folder) {
            return;
        }
        for (const std::string& known : folders) {
            if (EqualsIgnoreCase(known, *folder)) {
                return;
            }
        }
        folders.push_back(*folder);
    };
    add(registry.ReadStringIn(RegistryRoot::LocalMachine, RegistryView::Bits32, kSteamMachineKey,
                              kSteamMachineValue));
    add(registry.ReadStringIn(RegistryRoot::CurrentUser, RegistryView::Bits32, kSteamUserKey,
                              kSteamUserValue));
    return folders;
}

bool OfferSteamLibraries(Registry& registry, FileSystem& files,
                         const std::function<bool(const GameCopy&)>& take) {
    // The full, duplicate-free list is built before any manifest is read, so a library named by
    // both folders' lists is tried once; the order is each folder from SteamFolders followed by
    // the libraries its list names.
    std::vector<std::string> libraries;
    const auto addLibrary = [&libraries](const std::string& stored) {
        auto folder = InstallFolderText(stored);
        if (!folder) {
            return;
        }
        for (const std::string& known : libraries) {
            if (EqualsIgnoreCase(known, *folder)) {
                return;
            }
        }
        libraries.push_back(*folder);
    };
    for (const std::string& steam : SteamFolders(registry)) {
        // Steam's own folder is a library whether the list names it or not.
        addLibrary(steam);
        // When the list file cannot be read, only the folder itself counts.
        if (auto list = files.ReadFile(steam + kLibraryList)) {
            for (const std::string& library : SteamLibraryFolders(*list)) {
                addLibrary(library);
            }
        }
    }
    for (const std::string& library : libraries) {
        const std::string manifestPath = library + kManifest;
        auto manifest = files.ReadFile(manifestPath);
        // A library lacking the manifest, or whose manifest names no install folder, is skipped;
        // the first folder `take` accepts ends the whole search.
        if (!manifest) {
            continue;
        }
        auto name = SteamInstallDirName(*manifest);
        if (!name) {
            continue;
        }
        if (Offer(CopySource::SteamLibrary, library + kSteamCommon + *name,
                  "Steam library " + manifestPath, files, take)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> InstallFolderText(std::string_view stored) {
    // Slashes become backslashes first, so "D:/Games/X" comes back as "D:\Games\X\"; only a drive
    // path ("D:\...") or a share path ("\\server...") is taken, so relative paths and "\folder"
    // are refused.
    std::string folder(stored);
    for (char& c : folder) {
        if (c == '/') {
            c = '\\';
        }
    }
    const bool drive =
        folder.size() >= 3 && IsDriveLetter(folder[0]) && folder[1] == ':' && folder[2] == '\\';
    const bool share =
        folder.size() >= 3 && folder[0] == '\\' && folder[1] == '\\' && folder[2] != '\\';
    if (!drive && !share) {
        return std::nullopt;
    }
    // The drive's colon is the only one; wildcards, quotes and control
    // characters name no folder.
    if (folder.find_first_of(":*?\"<>|", 2) != std::string::npos) {
        return std::nullopt;
    }
    for (unsigned char c : folder) {
        if (c < 0x20) {
            return std::nullopt;
        }
    }
    if (folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

std::string InstallDirOfExe(const std::string& exePath) {
    // Drops the executable's name and the folder holding it, keeping the separator:
    // "C:\Game\Bin64\x.exe" gives "C:\Game\". Fewer than two backslashes, or one only at the
    // start, give an empty string; '/' is not a separator here.
    const auto exeSlash = exePath.find_last_of('\\');
    if (exeSlash == std::string::npos || exeSlash == 0) {
        return {};
    }
    const auto binSlash = exePath.find_last_of('\\', exeSlash - 1);
    if (binSlash == std::string::npos) {
        return {};
    }
    return exePath.substr(0, binSlash + 1);
}

void VisitOnlineCopies(Registry& registry, FileSystem& files,
                       const std::function<bool(const GameCopy&)>& take) {
    // The first value is read through the 32-bit view, the uninstall entry below through the
    // 64-bit view.
    if (auto gog = registry.ReadStringIn(RegistryRoot::LocalMachine, RegistryView::Bits32, kGogKey,
                                         kGogValue)) {
        if (Offer(CopySource::Gog, *gog, std::string("HKLM") + kGogKey + " \"" + kGogValue + "\"",
                  files, take)) {
            return;
        }
    }
    if (auto steam = registry.ReadStringIn(RegistryRoot::LocalMachine, RegistryView::Bits64,
                                           kSteamEntryKey, kSteamEntryValue)) {
        if (Offer(CopySource::SteamEntry, *steam,
                  std::string("HKLM") + kSteamEntryKey + " \"" + kSteamEntryValue + "\"", files,
                  take)) {
            return;
        }
    }
    if (OfferSteamLibraries(registry, files, take)) {
        return;
    }
    // The fixed folders come last, in table order; when none is taken the function just returns.
    for (const UsualFolder& usual : kUsualFolders) {
        const std::string foundAt = usual.source == CopySource::EaApp ? "the EA app's usual folder"
                                                                      : "Origin's usual folder";
        if (Offer(usual.source, usual.folder, foundAt, files, take)) {
            return;
        }
    }
}

}  // namespace fw
