#pragma once
// One start of the stand-in game, from the command line to the exit code.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fw::gamesim {

struct StandInStart {
    std::filesystem::path executable;  // this program, InstallDir/BinNN/<name>
    std::string commandLine;           // exactly as received, Windows-1252
    std::string currentFolder;
    std::optional<std::filesystem::path> documents;  // the user's documents folder
    // Starts another program with the given arguments (which begin with their
    // separating blank); empty where the hand-over is not modelled.
    std::function<bool(const std::filesystem::path&, std::string_view)> startProgram;
    // Lets the given time pass while the game "plays".
    std::function<void(int milliseconds)> wait;
    // The process's first moment and the clock it was read from
    // (microseconds of the wall clock); without a clock nothing is stamped.
    std::int64_t firstMoment = 0;
    std::function<std::int64_t()> now;
};

// Files beside the executable.
inline constexpr std::string_view kFaultConfigFile = "gamesim.ini";
inline constexpr std::string_view kCommandsRecordFile = "gamesim-commands.log";
inline constexpr std::string_view kAutoexecRecordFile = "gamesim-autoexec.log";
inline constexpr std::string_view kCurrentFolderRecordFile = "gamesim-cwd.log";
// One line per start, "FIRST LAST": the game's own first and last moment, so
// that the time between one game's end and the next one's start can be told
// by the game's clock alone. Written at the end, to cost the start nothing.
inline constexpr std::string_view kMomentsRecordFile = "gamesim-moments.log";
inline constexpr std::string_view kHandoverExe = "Crysis64.exe";

inline constexpr int kExitNormal = 0;
inline constexpr int kExitFixtureError = 1;  // the stand-in could not do its work
inline constexpr int kExitCrash = 3;

int RunStandInGame(const StandInStart& start);

}  // namespace fw::gamesim
