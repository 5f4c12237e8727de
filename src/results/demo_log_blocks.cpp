#include "results/demo_log_blocks.h"

#include <cstddef>

#include "common/text.h"

namespace fw {
namespace {

constexpr std::string_view kPlayStarted = "TimeDemo Play Started";
constexpr std::string_view kPlayEnded = "TimeDemo Play Ended";
constexpr std::string_view kRunHead = "!TimeDemo Run ";
constexpr std::string_view kRunHeadEnd = " Finished.";

// The labels of a block's lines after its head: the play time and average,
// the minimum and maximum, the triangle counts and their ratio. The profiler's
// lines ("-Peak at Frame 117, 61.00ms : Renderer (count: 1)") hold none.
constexpr std::string_view kBlockLabels[] = {
    "Average FPS:", "Min FPS:", "Max FPS:", "Tri/Sec:", "Tris ratio:"};

bool IsKnownBlockLine(std::string_view line) {
    for (std::string_view label : kBlockLabels) {
        if (Contains(line, label)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsRunBlockHead(std::string_view line) {
    const std::size_t text = line.find_first_not_of(' ');
    if (text == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(text);
    if (!line.starts_with(kRunHead) || !line.ends_with(kRunHeadEnd)) {
        return false;
    }
    const std::size_t digitsEnd = line.size() - kRunHeadEnd.size();
    if (digitsEnd <= kRunHead.size()) {
        return false;
    }
    for (std::size_t i = kRunHead.size(); i < digitsEnd; ++i) {
        if (line[i] < '0' || line[i] > '9') {
            return false;
        }
    }
    return true;
}

std::vector<LogBlock> LastPlaybackBlocks(std::span<const std::string> lines) {
    // The playback this start played is the last one the log holds.
    std::size_t start = 0;
    for (std::size_t i = lines.size(); i > 0; --i) {
        if (Contains(lines[i - 1], kPlayStarted)) {
            start = i;
            break;
        }
    }
    std::vector<LogBlock> blocks;
    bool inBlock = false;
    for (std::size_t i = start; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (IsRunBlockHead(line)) {
            blocks.push_back(LogBlock{{line}});
            inBlock = true;
        } else if (Contains(line, kPlayEnded)) {
            inBlock = false;
        } else if (inBlock && IsKnownBlockLine(line)) {
            blocks.back().lines.push_back(line);
        }
    }
    return blocks;
}

std::string_view LineWithLabel(const LogBlock& block, std::string_view label) {
    for (std::size_t i = 1; i < block.lines.size(); ++i) {
        if (Contains(block.lines[i], label)) {
            return block.lines[i];
        }
    }
    return {};
}

}  // namespace fw
