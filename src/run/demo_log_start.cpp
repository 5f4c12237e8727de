/*
 * Removes the demo log before each game start and, when it survives, keeps its length so that the
 * read after the game's end drops those earlier bytes.
 */
#include "run/demo_log_start.h"

namespace fw {

std::string DemoLogStart::UnusableMessage(const std::string& path) {
    return "The demo log " + path +
           " could not be removed or read before the game's start. Benchmark aborted!";
}

bool DemoLogStart::NoteBeforeStart(const std::string& path) {
    // Reset first, so that a log removed at this start counts as wholly new even when an earlier
    // start kept bytes.
    keptBytes_ = 0;
    gameFiles_.DeleteDemoLog(path);
    if (!files_.FileExists(path)) {
        return true;
    }
    const std::optional<std::string> text = files_.ReadFile(path);
    if (!text) {
        return false;
    }
    // Later appends land after these bytes, which ReadAfterEnd then cuts off.
    keptBytes_ = text->size();
    trace_.Add("Demo log not removed: " + path + "; its first " + std::to_string(keptBytes_) +
               " bytes are not this start's");
    return true;
}

std::optional<std::string> DemoLogStart::ReadAfterEnd(const std::string& path) {
    std::optional<std::string> text = files_.ReadFile(path);
    // A log shorter than before was replaced as a whole: all of it is new.
    if (text && text->size() >= keptBytes_) {
        text->erase(0, keptBytes_);
    }
    return text;
}

}  // namespace fw
