#pragma once
// The step-by-step trace of a run shown on the Debug page (`DebugMemo`) and
// saved to "C:\log.txt" for support. Only whole lines are ever appended; each
// step writes its own lines.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The row of a section head unless the section has a row of its own.
inline constexpr int kBannerRowLength = 29;

class TraceLog {
public:
    void Clear() { lines_.clear(); }
    void Add(std::string line);
    // A text with embedded line breaks (CR, LF or CR LF) shows as several lines;
    // an empty text still shows as one empty line, as it does in the memo.
    void AddText(std::string_view text);
    // A whole working list; an empty list shows as one empty line, like its text.
    void AddList(std::span<const std::string> lines);
    // `LogBanner`: an empty line, a row of asterisks, the title, the same row.
    void Head(std::string_view title, int rowLength = kBannerRowLength);

    const std::vector<std::string>& Lines() const { return lines_; }
    // The bytes of the saved trace file: every line followed by CR LF.
    std::string SaveText() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace fw
