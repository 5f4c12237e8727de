/*
 * Measures how fast SteamLibraryFolders reads a generated list of Steam libraries, and reports the
 * rate in bytes of text per second.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "game/steam_library.h"

namespace fw {
namespace {

// Steam's library list with 20 libraries, each with its own games, as Steam
// writes it today.
std::string TwentyLibraries() {
    // Fields are separated by tabs and lines end in CR LF; each of the 20 entries has a path, an
    // empty label, a contentid, a totalsize and 10 apps.
    std::string text = "\"libraryfolders\"\r\n{\r\n";
    for (int n = 0; n < 20; ++n) {
        const std::string id = std::to_string(n);
        text += "\t\"" + id + "\"\r\n\t{\r\n";
        text += "\t\t\"path\"\t\t\"E:\\\\Games\\\\SteamLibrary" + id + "\"\r\n";
        text += "\t\t\"label\"\t\t\"\"\r\n\t\t\"contentid\"\t\t\"71920450" + id + "\"\r\n";
        text += "\t\t\"totalsize\"\t\t\"2000396742656\"\r\n\t\t\"apps\"\r\n\t\t{\r\n";
        for (int app = 0; app < 10; ++app) {
            // App ids never overlap between libraries: library 3's ten apps are 17330 to 17339.
            text += "\t\t\t\"" + std::to_string(17300 + n * 10 + app) + "\"\t\t\"7000000000\"\r\n";
        }
        text += "\t\t}\r\n\t}\r\n";
    }
    return text + "}\r\n";
}

void BM_SteamLibraryFoldersTwenty(benchmark::State& state) {
    // The text is built once, outside the timed loop, so only the parsing is measured.
    // DoNotOptimize keeps the parsed result from being thrown away.
    const std::string text = TwentyLibraries();
    for (auto _ : state) {
        auto folders = SteamLibraryFolders(text);
        benchmark::DoNotOptimize(folders);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SteamLibraryFoldersTwenty);

}  // namespace
}  // namespace fw
