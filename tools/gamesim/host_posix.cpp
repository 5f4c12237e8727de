/*
 * POSIX versions of the host queries: the executable's path, the documents folder, the current
 * folder, sleeping, and the wall clock in microseconds. A failed query gives an empty path or
 * string, or none, instead of throwing.
 */
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "gamesim/host.h"

namespace fw::gamesim {

namespace fs = std::filesystem;

fs::path OwnExecutablePath() {
    std::error_code error;
    // Reads the Linux /proc link to this process's image; an error gives an empty path.
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

// Tests point the stand-in at a documents folder of their own.
std::optional<fs::path> UserDocumentsFolder() {
    // FW_GAMESIM_DOCUMENTS wins over HOME/Documents. An empty variable counts as unset, and with
    // neither set there is no documents folder.
    if (const char* folder = std::getenv("FW_GAMESIM_DOCUMENTS"); folder && *folder) {
        return fs::path(folder);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / "Documents";
    }
    return std::nullopt;
}

std::string CurrentFolderText() {
    std::error_code error;
    fs::path folder = fs::current_path(error);
    return error ? std::string() : folder.string();
}

void WaitMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t WallClockMicroseconds() {
    // Uses the system clock so that moments read by different processes fall on one scale.
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace fw::gamesim
