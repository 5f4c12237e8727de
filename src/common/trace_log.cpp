/*
 * Appends lines to `lines_` in call order and renders them for the saved file through JoinCrLf.
 */
#include "common/trace_log.h"

#include <utility>

#include "common/text.h"

namespace fw {

void TraceLog::Add(std::string line) {
    lines_.push_back(std::move(line));
}

void TraceLog::AddText(std::string_view text) {
    std::vector<std::string> parts = SplitLines(text);
    // SplitLines gives nothing for an empty text, so one empty line keeps it visible.
    if (parts.empty()) {
        lines_.emplace_back();
        return;
    }
    for (std::string& part : parts) {
        lines_.push_back(std::move(part));
    }
}

void TraceLog::AddList(std::span<const std::string> lines) {
    if (lines.empty()) {
        lines_.emplace_back();
        return;
    }
    lines_.insert(lines_.end(), lines.begin(), lines.end());
}

void TraceLog::Head(std::string_view title, int rowLength) {
    // A length below one gives an empty row; the head still adds four lines.
    const std::string row(static_cast<std::size_t>(rowLength > 0 ? rowLength : 0), '*');
    lines_.emplace_back();
    lines_.push_back(row);
    lines_.emplace_back(title);
    lines_.push_back(row);
}

std::string TraceLog::SaveText() const {
    return JoinCrLf(lines_);
}

}  // namespace fw
