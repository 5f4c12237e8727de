#pragma once
// The log of unattended runs: "Unattended.log" beside the program, one line
// per event with its time, so that a run nobody watched can be followed up.
// Lines are added to the end; the file is written whole each time, so that
// a crash leaves it as it was before the line or after it.
#include <string>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace fw {

inline constexpr const char* kUnattendedLogName = "Unattended.log";

class UnattendedLog {
public:
    UnattendedLog(FileSystem& files, Clock& clock, std::string path)
        : files_(files), clock_(clock), path_(std::move(path)) {}

    // False when the line could not be written.
    bool Add(const std::string& line);
    const std::string& Path() const { return path_; }

private:
    FileSystem& files_;
    Clock& clock_;
    std::string path_;
};

}  // namespace fw
