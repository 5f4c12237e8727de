#pragma once
// The log of unattended runs: "Unattended.log" beside the program, one line
// per event with its time, so that a run nobody watched can be followed up.
// Each line is appended in one write: the file is never read back or
// rewritten, so a long log costs a line no more than a short one, and lines
// written before stay as they are even when a later one cannot be written.
#include <string>

#include "platform/clock.h"
#include "platform/file_appender.h"

namespace fw {

inline constexpr const char* kUnattendedLogName = "Unattended.log";

class UnattendedLog {
public:
    UnattendedLog(FileAppender& files, Clock& clock, std::string path)
        : files_(files), clock_(clock), path_(std::move(path)) {}

    // False when the line could not be written.
    bool Add(const std::string& line);
    const std::string& Path() const { return path_; }

private:
    FileAppender& files_;
    Clock& clock_;
    std::string path_;
};

}  // namespace fw
