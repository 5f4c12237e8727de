#pragma once
// The game appends to its demo log, so what the log holds before a start of
// the game is not that start's. Before each start the log is removed; when it
// cannot be (another program holds it open, it is read-only) its length is
// remembered and only what the game appends after it is read.
#include <cstddef>
#include <optional>
#include <string>

#include "common/trace_log.h"
#include "game/game_files.h"
#include "platform/file_system.h"

namespace fw {

class DemoLogStart {
public:
    DemoLogStart(FileSystem& files, GameFiles& gameFiles, TraceLog& trace)
        : files_(files), gameFiles_(gameFiles), trace_(trace) {}

    // The message of a run that stops because the log can be neither removed nor read.
    static std::string UnusableMessage(const std::string& path);

    // Before the game starts. False when the log is still there and cannot be
    // read either: then nothing tells this start's lines from earlier ones.
    bool NoteBeforeStart(const std::string& path);
    // Bytes of the log from before the last start; 0 when it was removed.
    std::size_t KeptBytes() const { return keptBytes_; }
    // After the game ended: what it wrote into the log in this start, none
    // when the log does not exist.
    std::optional<std::string> ReadAfterEnd(const std::string& path);

private:
    FileSystem& files_;
    GameFiles& gameFiles_;
    TraceLog& trace_;
    std::size_t keptBytes_ = 0;
};

}  // namespace fw
