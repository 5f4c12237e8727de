#pragma once
// The pieces every page of the hub is made of: the frame of a page
// in the look of Framewright's report, the style sheet, the sorting script,
// and the bar chart as SVG.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/html_text.h"

namespace fw::hub {

// A whole page: the report's title line "Framewright", the hub's menu, `body`.
std::string PageFrame(const std::string& title, const std::string& body);

std::string HubStyleSheet();
// Sorts a table whose header cells carry data-sort; served as a file, so the
// page's content security policy allows no inline script.
std::string HubSortScript();

struct ChartBar {
    std::string label;
    double value = 0;
};
// Horizontal bars with their values, labels escaped.
std::string SvgBarChart(const std::vector<ChartBar>& bars);

}  // namespace fw::hub
