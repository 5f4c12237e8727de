// Which copy of the game a start uses: the one the user chose, the game's own
// key, then the copies sold online, the first whose folder exists and whose
// library is a supported patch winning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "game/discovery.h"
#include "game/game_copies.h"

namespace fw::testing {
namespace {

// Path of the game's own key. `registry.Set` takes no root or view here, and the `foundAt` text
// checked in GameKeyPresentReadsNothingElse shows it being read under HKLM.
constexpr const char* kGameKeyPath = "\\SOFTWARE\\Crytek\\Crysis";
// FileVersion text in its comma-separated form, which `Present` gives every copy unless told
// otherwise. A found copy reports it as `GameVersion` "1.1.1.6156", with the comma-and-space
// separators turned into dots.
constexpr const char* kSupported = "1, 1, 1, 6156";

// One kind of copy: where its store says it lies, and the folder that makes.
enum Source { kChosen, kRetail, kGog, kSteamEntry, kSteamLibrary, kEaApp, kOrigin, kSources };

// Indexed by `Source` and used only in trace text. The first test casts a `Source` index straight
// to `CopySource`, so this order must match `CopySource`'s.
const char* const kSourceNames[kSources] = {"chosen",        "retail", "GOG",   "Steam entry",
                                            "Steam library", "EA app", "Origin"};

// Each folder ends in a backslash, as `InstallDir` is expected to. The GOG and Steam entry records
// store theirs without one, so those cases also check that the backslash is added.
const char* const kFolders[kSources] = {
    "E:\\Mine\\Crysis\\",
    "C:\\Games\\Crysis\\",
    "C:\\GOG Games\\Crysis\\",
    "D:\\Steam\\steamapps\\common\\Crysis\\",
    "F:\\SteamLibrary\\steamapps\\common\\Crysis\\",
    "C:\\Program Files\\EA Games\\Crysis\\",
    "C:\\Program Files (x86)\\Origin Games\\Crysis\\",
};

// The chosen executable sits in `kFolders[kChosen]` under Bin64. Discovery is expected to climb
// two levels from it, as InstallDirOfExe shows.
constexpr const char* kChosenExe = "E:\\Mine\\Crysis\\Bin64\\Crysis.exe";

// Holds the fakes handed to `DiscoverGame`. `Present` and `Record` fill them, `Discover` runs the
// search, and the result lands in `install`, which the tests read afterwards.
class CopiesWorld {
public:
    // Every world reports itself as `wow64`. The stores below place their records in an explicit
    // 32- or 64-bit view.
    CopiesWorld() { os.wow64 = true; }

    // What the store of that kind leaves behind, and the game's folders.
    void Present(Source source, const std::string& version = kSupported) {
        const std::string folder = kFolders[source];
        files.AddFolder(folder + "Bin64");
        files.AddFile(folder + "Bin64\\Crysis.exe");
        // The library's version is keyed by its full path, so only a search that reaches this
        // exact folder reads it.
        os.versions[folder + "Bin64\\CrySystem.dll"] = version;
        // The record comes last. Calling `Record` alone leaves the entry without its folder, which
        // is how BrokenCopiesFallThrough builds "folder gone".
        Record(source);
    }

    // Only the store's record: its folder is gone.
    void Record(Source source) {
        switch (source) {
            case kChosen:
                chosenExe = kChosenExe;
                break;
            case kRetail:
                // Stored with its trailing backslash, unlike the GOG and Steam entry paths below.
                registry.Set(kGameKeyPath, "InstallDir", kFolders[kRetail]);
                break;
            case kGog:
                // Written in the 32-bit view without a trailing backslash, so the found folder
                // only matches `kFolders[kGog]` once one is appended.
                registry.SetIn(RegistryRoot::LocalMachine, RegistryView::Bits32,
                               "\\SOFTWARE\\GOG.com\\Games\\1809223221", "path",
                               "C:\\GOG Games\\Crysis");
                break;
            case kSteamEntry:
                registry.SetIn(RegistryRoot::LocalMachine, RegistryView::Bits64,
                               "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam "
                               "App 17300",
                               "InstallLocation", "D:\\Steam\\steamapps\\common\\Crysis");
                break;
            case kSteamLibrary:
                // `SteamPath` uses lowercase and forward slashes, so the library list below is
                // only reached if the slashes become backslashes, as InstallFolderText's third
                // case shows.
                registry.SetIn(RegistryRoot::CurrentUser, RegistryView::Bits32,
                               "\\Software\\Valve\\Steam", "SteamPath",
                               "c:/program files (x86)/steam");
                // Lists two libraries. Only the second, F:\SteamLibrary, holds the manifest.
                files.AddFile("c:\\program files (x86)\\steam\\steamapps\\libraryfolders.vdf",
                              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t"
                              "\"c:\\\\program files (x86)\\\\steam\"\n\t}\n\t\"1\"\n\t{\n\t\t"
                              "\"path\"\t\t\"F:\\\\SteamLibrary\"\n\t}\n}\n");
                // The `installdir` "Crysis" under this library's steamapps\common gives exactly
                // `kFolders[kSteamLibrary]`.
                files.AddFile("F:\\SteamLibrary\\steamapps\\appmanifest_17300.acf",
                              "\"AppState\"\n{\n\t\"appid\"\t\t\"17300\"\n\t\"installdir\"\t\t"
                              "\"Crysis\"\n}\n");
                break;
            case kEaApp:
            case kOrigin:
            // `kSources` is listed so that the switch names every enumerator.
            case kSources:
                break;  // only the folder tells
        }
    }

    // `chosenExe` stays empty unless `kChosen` was recorded. `install` is filled in place.
    DiscoveryResult Discover() { return DiscoverGame(registry, os, files, install, chosenExe); }

    FakeRegistry registry;
    FakeFileSystem files;
    FakeOsInfo os;
    GameInstall install;
    std::string chosenExe;
};

// Every combination of kinds present: the first in order wins.
TEST(DiscoveryOrder, FirstPresentSourceWinsOverEveryCombination) {
    // Counts through 1..127, every non-empty subset of the seven kinds, with bit i standing for
    // `Source` i. For example, mask 20 (bits 2 and 4) presents GOG and Steam library and expects
    // GOG.
    for (unsigned mask = 1; mask < (1u << kSources); ++mask) {
        CopiesWorld world;
        std::string present;
        int first = -1;
        for (int source = 0; source < kSources; ++source) {
            if (mask & (1u << source)) {
                world.Present(static_cast<Source>(source));
                present += std::string(kSourceNames[source]) + ",";
                // The loop climbs from bit 0, so `first` is the lowest kind present, the one
                // discovery must pick.
                if (first < 0)
                    first = source;
            }
        }
        // Names the kinds present, e.g. "GOG,Steam library,", so a failing mask can be read at
        // once.
        SCOPED_TRACE(present);
        const DiscoveryResult found = world.Discover();
        ASSERT_TRUE(found.copy.has_value());
        EXPECT_EQ(found.copy->source, static_cast<CopySource>(first));
        EXPECT_EQ(world.install.InstallDir, kFolders[first]);
        EXPECT_EQ(world.install.BinPath, std::string(kFolders[first]) + "Bin64\\");
        // `DemoPath` and `BinPath` are both built from the winning folder.
        EXPECT_EQ(world.install.DemoPath, std::string(kFolders[first]) + "Game\\Levels\\");
        EXPECT_EQ(world.install.GameVersion, "1.1.1.6156");
        EXPECT_FALSE(found.verdict.refused);
    }
}

// A copy whose folder is gone, or whose library is not a supported patch,
// gives way to the next; each kind in turn stands before a good EA copy.
TEST(DiscoveryOrder, BrokenCopiesFallThrough) {
    // With `folderGone`, only the store's record is written and `version` is unused. Otherwise
    // `version` becomes the library's FileVersion text.
    struct Break {
        const char* name;
        bool folderGone;
        std::string version;
    };
    const Break breaks[] = {
        {"folder gone", true, ""},
        {"older patch", false, "1, 1, 1, 5879"},
        {"no version information", false, "Value Not Available"},
        {"a library without FileVersion", false, ""},
    };
    // Only kinds ahead of the EA app are broken, so that each must yield to it. Origin comes after
    // it and is left out.
    for (int source : {kChosen, kRetail, kGog, kSteamEntry, kSteamLibrary}) {
        for (const Break& b : breaks) {
            // The game's key keeps its own rule for a library without FileVersion.
            if (source == kRetail && !b.folderGone && b.version.empty())
                continue;
            SCOPED_TRACE(std::string(kSourceNames[source]) + ": " + b.name);
            CopiesWorld world;
            if (b.folderGone) {
                world.Record(static_cast<Source>(source));
            } else {
                world.Present(static_cast<Source>(source), b.version);
            }
            // The EA copy is good and stands after every broken kind, so it is the one expected.
            world.Present(kEaApp);
            const DiscoveryResult found = world.Discover();
            ASSERT_TRUE(found.copy.has_value());
            EXPECT_EQ(found.copy->source, CopySource::EaApp);
            EXPECT_EQ(world.install.InstallDir, kFolders[kEaApp]);
            EXPECT_FALSE(found.verdict.refused);
        }
    }
}

TEST(DiscoveryOrder, GameKeyPresentReadsNothingElse) {
    CopiesWorld world;
    world.Present(kRetail);
    world.Present(kGog);
    world.Present(kSteamLibrary);
    const DiscoveryResult found = world.Discover();
    ASSERT_TRUE(found.copy.has_value());
    EXPECT_EQ(found.copy->source, CopySource::RetailKey);
    // An empty `readsIn` shows that once the key's copy is good, no root- and view-specific lookup
    // happens, so the GOG and Steam records are never read.
    EXPECT_TRUE(world.registry.readsIn.empty());
    // `foundAt` names the root, the key path and the quoted value that led to the copy.
    EXPECT_EQ(found.copy->foundAt, "HKLM\\SOFTWARE\\Crytek\\Crysis \"InstallDir\"");
}

// Nothing found: the game's key decides as it always did.
TEST(DiscoveryOrder, NoCopyLeavesTheGameKeysVerdict) {
    {
        // Both the key and GOG carry older patches, so no copy qualifies. The key's folder and
        // version still fill `install`, the verdict refuses, and `fileVersionText` keeps the raw
        // comma form.
        SCOPED_TRACE("key with an older patch");
        CopiesWorld world;
        world.Present(kRetail, "1, 1, 1, 5879");
        world.Present(kGog, "1, 1, 1, 5767");
        const DiscoveryResult found = world.Discover();
        EXPECT_TRUE(found.installDirFound);
        EXPECT_TRUE(found.verdict.refused);
        EXPECT_EQ(world.install.InstallDir, kFolders[kRetail]);
        EXPECT_EQ(world.install.GameVersion, "1.1.1.5879");
        EXPECT_EQ(found.fileVersionText, "1, 1, 1, 5879");
    }
    {
        SCOPED_TRACE("key without InstallDir");
        CopiesWorld world;
        // The key exists with no values. The library's version is then taken by its bare name, and
        // it still sets `GameVersion` and the refusal.
        world.registry.AddKey(kGameKeyPath);
        world.os.versions["CrySystem.dll"] = "1, 1, 1, 5879";
        const DiscoveryResult found = world.Discover();
        EXPECT_FALSE(found.installDirFound);
        EXPECT_FALSE(found.copy.has_value());
        EXPECT_EQ(world.install.InstallDir, "");
        EXPECT_EQ(world.install.GameVersion, "1.1.1.5879");
        EXPECT_TRUE(found.verdict.refused);
        // The copies sold online were looked for.
        EXPECT_FALSE(world.registry.readsIn.empty());
    }
    {
        // An empty world finds neither a folder nor a copy.
        SCOPED_TRACE("no key at all");
        CopiesWorld world;
        const DiscoveryResult found = world.Discover();
        EXPECT_FALSE(found.installDirFound);
        EXPECT_FALSE(found.copy.has_value());
    }
}

TEST(DiscoveryOrder, FoldersWithoutTheirBackslashGetOne) {
    struct Case {
        const char* name;
        std::string stored;
        std::string installDir;
    };
    const Case cases[] = {
        {"as the game writes it", "C:\\Games\\Crysis\\", "C:\\Games\\Crysis\\"},
        {"without", "C:\\Games\\Crysis", "C:\\Games\\Crysis\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopiesWorld world;
        world.Present(kRetail);
        // Overwrites the value `Present` wrote, so only the stored form differs between cases.
        world.registry.Set(kGameKeyPath, "InstallDir", c.stored);
        const DiscoveryResult found = world.Discover();
        EXPECT_EQ(world.install.InstallDir, c.installDir);
        EXPECT_EQ(world.install.BinPath, c.installDir + "Bin64\\");
        EXPECT_FALSE(found.verdict.refused);
    }
    CopiesWorld gog;
    gog.Present(kGog);  // stored as GOG does, without the backslash
    gog.Discover();
    EXPECT_EQ(gog.install.BinPath, "C:\\GOG Games\\Crysis\\Bin64\\");
}

TEST(DiscoveryOrder, HostileStoresFallThrough) {
    struct Case {
        const char* name;
        std::string gogPath;
        std::string libraryList;
        std::string manifest;
    };
    // A one-line list without the "0" entry. The parser is expected to accept this spacing as
    // well.
    const std::string goodList = "\"libraryfolders\" { \"1\" { \"path\" \"F:\\\\SteamLibrary\" } }";
    const std::string goodManifest = "\"AppState\" { \"installdir\" \"Crysis\" }";
    const Case cases[] = {
        {"GOG path with a wildcard", "C:\\GOG Games\\Cry*", goodList, goodManifest},
        {"GOG path relative", "..\\Crysis", goodList, goodManifest},
        {"GOG path with a quote", "C:\\GOG Games\\\"Crysis\"", goodList, goodManifest},
        {"GOG path empty", "", goodList, goodManifest},
        {"library list damaged", "C:\\Gone", "\"libraryfolders\" { \"1\" {", goodManifest},
        {"library list is binary", "C:\\Gone", std::string("\0\xff{{\"", 6), goodManifest},
        {"manifest leads out", "C:\\Gone", goodList,
         "\"AppState\" { \"installdir\" \"..\\\\..\\\\..\\\\Games\\\\Crysis\" }"},
        {"manifest damaged", "C:\\Gone", goodList, "\"AppState\" { \"installdir\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopiesWorld world;
        // The game's key names an older patch: the search goes on.
        world.Present(kRetail, "1, 1, 1, 5879");
        // A GOG path of "C:\\Gone" points at a folder that does not exist. Those cases test only
        // the Steam files.
        world.registry.SetIn(RegistryRoot::LocalMachine, RegistryView::Bits32,
                             "\\SOFTWARE\\GOG.com\\Games\\1809223221", "path", c.gogPath);
        world.registry.SetIn(RegistryRoot::CurrentUser, RegistryView::Bits32,
                             "\\Software\\Valve\\Steam", "SteamPath", "C:\\Steam");
        world.files.AddFile("C:\\Steam\\steamapps\\libraryfolders.vdf", c.libraryList);
        world.files.AddFile("F:\\SteamLibrary\\steamapps\\appmanifest_17300.acf", c.manifest);
        // Origin is the only good copy, so each spoiled record must be passed over rather than
        // chosen or left to stop the search.
        world.Present(kOrigin);
        const DiscoveryResult found = world.Discover();
        ASSERT_TRUE(found.copy.has_value());
        EXPECT_EQ(found.copy->source, CopySource::Origin);
    }
}

TEST(DiscoveryOrder, SteamLibraryFromTheMachineKeyAndAManifestInTheSecondLibrary) {
    CopiesWorld world;
    // No user `SteamPath` is set, so Steam is found only through the machine key's `InstallPath`.
    world.registry.SetIn(RegistryRoot::LocalMachine, RegistryView::Bits32,
                         "\\SOFTWARE\\Valve\\Steam", "InstallPath",
                         "C:\\Program Files (x86)\\Steam");
    world.files.AddFile(
        "C:\\Program Files (x86)\\Steam\\steamapps\\libraryfolders.vdf",
        "\"libraryfolders\" { \"0\" { \"path\" \"C:\\\\Program Files (x86)\\\\Steam\" } \"1\" { "
        "\"path\" \"G:\\\\Lib\" } \"2\" { \"path\" \"H:\\\\Lib\" } }");
    // The manifest sits only in the library listed as "2". Its `installdir` contains a space and
    // is kept whole.
    world.files.AddFile("H:\\Lib\\steamapps\\appmanifest_17300.acf",
                        "\"AppState\" { \"installdir\" \"Crysis Game\" }");
    // Only the Bin64 folder and the library's version are added here, with no Crysis.exe, and the
    // copy is still expected.
    world.files.AddFolder("H:\\Lib\\steamapps\\common\\Crysis Game\\Bin64");
    world.os.versions["H:\\Lib\\steamapps\\common\\Crysis Game\\Bin64\\CrySystem.dll"] =
        "1, 1, 1, 6115";
    const DiscoveryResult found = world.Discover();
    ASSERT_TRUE(found.copy.has_value());
    EXPECT_EQ(found.copy->source, CopySource::SteamLibrary);
    EXPECT_EQ(world.install.InstallDir, "H:\\Lib\\steamapps\\common\\Crysis Game\\");
    EXPECT_EQ(found.copy->foundAt, "Steam library H:\\Lib\\steamapps\\appmanifest_17300.acf");
    // A library version of "1, 1, 1, 6115" is expected to give the verdict label "1.2".
    EXPECT_EQ(found.verdict.label, "1.2");
}

TEST(InstallFolderText, MakesAFolderTextOrNothing) {
    struct Case {
        std::string stored;
        std::optional<std::string> folder;
    };
    // A folder needs a drive with a backslash or a UNC server name. Forward slashes become
    // backslashes and a trailing backslash is added, while "\\\\" alone, a bare "D:", relative or
    // root-relative paths, three leading backslashes, and ':', '|', '?' or a tab after the drive
    // all give nothing.
    const Case cases[] = {
        {"C:\\GOG Games\\Crysis", "C:\\GOG Games\\Crysis\\"},
        {"C:\\GOG Games\\Crysis\\", "C:\\GOG Games\\Crysis\\"},
        {"c:/program files (x86)/steam", "c:\\program files (x86)\\steam\\"},
        {"\\\\nas\\games\\Crysis", "\\\\nas\\games\\Crysis\\"},
        {"\\\\s", "\\\\s\\"},
        {"\\\\", std::nullopt},
        {"D:\\", "D:\\"},
        {"D:", std::nullopt},
        {"Crysis", std::nullopt},
        {"\\Games\\Crysis", std::nullopt},
        {"\\\\\\x", std::nullopt},
        {"C:\\a:b", std::nullopt},
        {"C:\\a|b", std::nullopt},
        {"C:\\a?b", std::nullopt},
        {"C:\\a\tb", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(InstallFolderText(c.stored), c.folder);
    }
}

TEST(InstallDirOfExe, TheFolderAboveTheExecutables) {
    // The result keeps everything up to and including the backslash before the executable's
    // folder. For example, "D:\\Games\\Crysis\\Bin32\\Crysis.exe" loses "Crysis.exe" and
    // "Bin32\\". The Bin folder's name is not checked, and the result is an empty string rather
    // than nothing when no such folder exists.
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\Games\\Crysis\\Bin32\\Crysis.exe", "D:\\Games\\Crysis\\"},
        {"C:\\Bin64\\Crysis.exe", "C:\\"},
        {"C:\\G\\B\\Crysis.exe", "C:\\G\\"},  // one-letter folders
        {"\\\\server\\games\\Crysis\\Bin32\\Crysis.exe", "\\\\server\\games\\Crysis\\"},
        // No folder above the executable's own: nothing.
        {"D:\\Crysis.exe", ""},
        {"\\Crysis.exe", ""},
        {"Crysis.exe", ""},
        {"", ""},
    };
    for (const auto& [exe, folder] : cases) {
        // The executable path is streamed into the message, so a failing case names itself.
        EXPECT_EQ(InstallDirOfExe(exe), folder) << exe;
    }
}

}  // namespace
}  // namespace fw::testing
