#pragma once
// Writing a comparison into the results folder: the chart first, then the
// page that shows it, both named after the moment of comparing. The window's
// Compare button and the command line's /compare write through here alike.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/file_system.h"
#include "results/comparison.h"
#include "results/result_record.h"

namespace fw {

struct ComparisonFiles {
    // The page's path; empty when nothing was compared or the page could not be written.
    std::string pagePath;
    // The chart's path; empty when it could not be written.
    std::string chartPath;
    // One sentence each: a chart that could not be saved, then what came of
    // the comparison (nothing to compare, saved to ..., could not be saved).
    std::vector<std::string> messages;
};

// The start of the message after a comparison was written; the page's path follows.
inline constexpr std::string_view kComparisonWrittenPrefix = "The comparison was saved to ";

// Compares the records (two or more) and writes the chart and the page into
// `folder` (ending in "\"), named after `timestamp` ("_2", "_3", ... added
// while a file of that name exists). Nothing is written when
// the records cannot be compared. A chart that cannot be made or saved leaves
// a page without it.
ComparisonFiles WriteComparison(std::span<const ResultRecord> records, const std::string& folder,
                                const std::string& timestamp, char thousandsMark, FileSystem& files,
                                SurfaceFactory& surfaces);

}  // namespace fw
