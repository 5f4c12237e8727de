/*
 * Builds the hub's shared HTML pieces as plain strings. PageFrame wraps a page body in the
 * document head, the title line and the menu, and links the style sheet and the sort script by
 * path. HubStyleSheet and HubSortScript return those two texts. SvgBarChart draws labelled
 * horizontal bars scaled against the largest value in the list.
 */
#include "hub/page_html.h"

#include <algorithm>
#include <cstdio>

#include "hub/group_figures.h"

namespace fw::hub {

// The title is escaped in both places it appears, but `body` is inserted as it is, so the caller
// must pass HTML that is already escaped.
std::string PageFrame(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Framewright hub - " +
           EscapeHtml(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"/static/hub.css\">\n"
           "<script src=\"/static/sort.js\" defer></script>\n</head>\n<body>\n"
           "<p class=\"title\">Framewright<br><span class=\"small\">results hub</span></p>\n"
           "<p class=\"menu\"><a href=\"/\">Results</a> | <a "
           "href=\"/leaderboard\">Leaderboard</a></p>\n"
           "<h1 class=\"heading\">" +
           EscapeHtml(title) + "</h1>\n" + body + "\n</body>\n</html>\n";
}

std::string HubStyleSheet() {
    return "body { font-family: Verdana, Arial, sans-serif; font-size: 13px; margin: 1em 2em; }\n"
           ".title { text-align: center; font-size: 36px; font-weight: bold; }\n"
           ".small { font-size: 13px; font-weight: normal; }\n"
           ".menu { text-align: center; }\n"
           ".heading, h2 { color: #0066FF; font-weight: bold; font-size: 15px; }\n"
           ".result { color: #990000; font-weight: bold; }\n"
           ".flag { color: #990000; }\n"
           ".note { color: #0066FF; }\n"
           "table { border-collapse: collapse; }\n"
           "td, th { border: 1px solid #c0c0c0; padding: 2px 6px; text-align: left; }\n"
           "th[data-sort] { cursor: pointer; text-decoration: underline; }\n"
           "td.number { text-align: right; }\n"
           "form.filters label { display: inline-block; margin: 0 8px 4px 0; }\n";
}

// The first click on a header sorts it down, because a missing data-order is not 'down'; each
// later click flips the order. Number columns compare by parseFloat and others by localeCompare.
// Re-appending the sorted rows moves them within the body.
std::string HubSortScript() {
    return "document.addEventListener('DOMContentLoaded', function () {\n"
           "  document.querySelectorAll('th[data-sort]').forEach(function (th) {\n"
           "    th.addEventListener('click', function () {\n"
           "      var table = th.closest('table');\n"
           "      var body = table.tBodies[0];\n"
           "      var index = Array.prototype.indexOf.call(th.parentNode.children, th);\n"
           "      var numeric = th.getAttribute('data-sort') === 'number';\n"
           "      var down = th.getAttribute('data-order') !== 'down';\n"
           "      th.setAttribute('data-order', down ? 'down' : 'up');\n"
           "      var rows = Array.prototype.slice.call(body.rows);\n"
           "      rows.sort(function (a, b) {\n"
           "        var x = a.cells[index].textContent, y = b.cells[index].textContent;\n"
           "        var c = numeric ? parseFloat(x) - parseFloat(y) : x.localeCompare(y);\n"
           "        return down ? -c : c;\n"
           "      });\n"
           "      rows.forEach(function (row) { body.appendChild(row); });\n"
           "    });\n"
           "  });\n"
           "});\n";
}

// Each row is 24 px high, labels take 260 px, a bar takes up to 360 px and 80 px are left for its
// value text. For example, with a largest value of 120, a bar of 60 gets 180 px. An empty list
// gives an SVG 8 px high.
std::string SvgBarChart(const std::vector<ChartBar>& bars) {
    const int rowHeight = 24;
    const int labelWidth = 260;
    const int barWidth = 360;
    const int height = rowHeight * static_cast<int>(bars.size()) + 8;
    double largest = 0;
    for (const ChartBar& b : bars) {
        largest = std::max(largest, b.value);
    }
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(labelWidth + barWidth + 80) + "\" height=\"" +
                      std::to_string(height) + "\" role=\"img\">\n";
    int y = 4;
    for (const ChartBar& b : bars) {
        // When the largest value is 0, every bar is 0 px wide, which avoids dividing by zero;
        // otherwise the width is truncated to whole pixels.
        const int width = largest > 0 ? static_cast<int>(b.value / largest * barWidth) : 0;
        svg += "<text x=\"0\" y=\"" + std::to_string(y + 16) + "\" font-size=\"12\">" +
               EscapeHtml(b.label) + "</text>\n";
        svg += "<rect x=\"" + std::to_string(labelWidth) + "\" y=\"" + std::to_string(y) +
               "\" width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(rowHeight - 6) + "\" fill=\"#0066FF\"/>\n";
        // The value text starts 6 px past the end of its bar, so it moves with the bar's width.
        svg += "<text x=\"" + std::to_string(labelWidth + width + 6) + "\" y=\"" +
               std::to_string(y + 14) + "\" font-size=\"12\">" + OneDecimal(b.value) +
               " FPS</text>\n";
        y += rowHeight;
    }
    return svg + "</svg>\n";
}

}  // namespace fw::hub
