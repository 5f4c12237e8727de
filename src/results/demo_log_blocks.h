#pragma once
// Finding the run blocks in a demo log as the engine writes it. The engine
// appends: a log that could not be removed holds earlier playbacks before the
// one this start played. One playback is a "TimeDemo Play Started" line, one
// block per repetition that begins with "!TimeDemo Run N Finished." and holds
// the labelled values, and a "TimeDemo Play Ended" line. While its profiler is
// on, the engine writes lines of its own between and inside the blocks.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// One repetition's block: its head line and the lines of it that the reader
// knows, in log order. Lines the reader does not know are left out.
struct LogBlock {
    std::vector<std::string> lines;
};

// True for "!TimeDemo Run N Finished." (leading blanks allowed).
bool IsRunBlockHead(std::string_view line);

// The blocks of the last playback in the log, in playing order. A log without
// a playback's start line is read as one playback.
std::vector<LogBlock> LastPlaybackBlocks(std::span<const std::string> lines);

// The first line of the block that holds `label`; empty when none does.
std::string_view LineWithLabel(const LogBlock& block, std::string_view label);

}  // namespace fw
