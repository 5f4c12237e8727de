#pragma once
// What the stand-in asks of the operating system it runs on.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fw::gamesim {

std::filesystem::path OwnExecutablePath();
std::optional<std::filesystem::path> UserDocumentsFolder();
std::string CurrentFolderText();
void WaitMilliseconds(int milliseconds);
// Microseconds of the wall clock, finer than a millisecond.
std::int64_t WallClockMicroseconds();

}  // namespace fw::gamesim
