/*
 * Produces the pieces of the HTML report as separate strings: the header with the system facts and
 * the benchmark mode's options, a heading per resolution taken from the resolution catalogue, one
 * result line per counted repetition, the chart image line and the footer. It also forms the
 * timestamp and file name that name a run's report. The functions keep no state, and callers join
 * their output in the page's order.
 */
#include "results/report.h"

#include <cstdio>
#include <stdexcept>

#include "bench/resolution_catalogue.h"
#include "common/html_text.h"
#include "results/quality_names.h"

namespace fw {
namespace {

std::string EnabledText(bool on) {
    return on ? "Enabled" : "Disabled";
}

}  // namespace

// Every text of the header comes from outside the program's own words (the
// registry's system facts, a demo file's name, the note) or could: each is
// escaped, so that no "<" or "&" in one changes the page.
std::vector<std::string> ReportHeaderLines(const ReportHeaderValues& v) {
    // The quality, renderer, antialiasing, filtering, multi-GPU and boost lines appear only in Vga
    // mode; any other mode goes straight from the demo line to the custom configuration line.
    const bool vga = v.mode == BenchMode::Vga;
    std::vector<std::string> lines = {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">",
        "<html>",
        "<head>",
        "<title>Framewright - " + std::string(kReportSiteHost) + "</title>",
        "<style type=\"text/css\">",
        "<!--",
        ".style4 {",
        "\tcolor: #0066FF;",
        "\tfont-weight: bold;",
        "}",
        ".style5 {color: #990000}",
        ".style6 {color: #0066FF}",
        ".style7 {",
        "font-size: 36px;",
        // The stray parenthesis has always been in the page; browsers skip it.
        "font-weight: bold;)",
        "}",
        "-->",
        "</style>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head>",
        "<body>",
        "<p align=\"center\" class=\"style7\">Framewright<br>",
        "   <FONT size=2>v" + EscapeHtml(v.programVersion) + "</FONT></p><br>",
        "   <FONT size=2>The benchmark started at " + EscapeHtml(v.startTime) + "</FONT><br>",
        "<p align=\"left\"><span class=\"style4\">System Information<br></span>",
        "   <FONT size=2><b>Operating system:</b> " + EscapeHtml(v.facts.OperatingSystem) +
            "</FONT><br>",
        "   <FONT size=2><b>System memory:</b> " + EscapeHtml(v.facts.SystemMemory) + "</FONT><br>",
        "   <FONT size=2><b>CPU:</b> " + EscapeHtml(v.facts.CpuName) + "</FONT><br>",
        "   <FONT size=2><b>CPU speed:</b> " + EscapeHtml(v.facts.CpuSpeed) + " MHz</FONT><br>",
        "   <FONT size=2><b>Graphics card:</b> " + EscapeHtml(v.facts.GraphicsCard) + "</FONT><br>",
    };
    if (!v.note.empty()) {
        lines.push_back("<FONT size=2><span class=\"style6\">Comment:</span> " +
                        EscapeHtml(v.note) + "</FONT><br>");
    }
    lines.push_back("<span class=\"style4\">" + EscapeHtml(v.modeTitle) +
                    " information</span><br>");
    // This FONT element opens here and closes only after the Random .exe line, so every mode's
    // option lines share its size-2 text.
    lines.push_back("<FONT size=2><b>Demo:</b> " + EscapeHtml(v.demoTitle) + "<br>");
    if (vga) {
        // A quality level whose name is empty gets no Quality line, and the name is added as it
        // stands, without EscapeHtml.
        const std::string_view quality = QualityName(v.qualityLevel);
        if (!quality.empty()) {
            lines.push_back("<b>Quality:</b> " + std::string(quality) + "<br>");
        }
        lines.push_back("<b>Renderer mode:</b> " + EscapeHtml(v.rendererTitle) + "<br>");
        lines.push_back("<b>Antialising mode:</b> " + EscapeHtml(v.aaText) + "<br>");
        lines.push_back("<b>Filtering mode:</b> " + EscapeHtml(v.afText) + "<br>");
        lines.push_back("<b>MultiGPU support:</b> " + EnabledText(v.multiGpu) + "<br>");
        lines.push_back("<b>Boost renderer:</b> " + EnabledText(v.boost) + "<br>");
    }
    // Says whether the custom configuration's lines reached the game, which
    // they do in both kinds of benchmark.
    lines.push_back(std::string("<b>Use Custom Config File:</b> ") +
                    (v.customConfig ? "Yes" : "No") + "<br>");
    lines.push_back("<b>Random .exe:</b> " + EnabledText(v.randomExe) + "</FONT><br>");
    lines.push_back("<hr>");
    return lines;
}

std::string ResolutionHeading(std::string_view runTag, const std::string& customWidth,
                              const std::string& customHeight) {
    // EntryForTag receives the custom width and height together with the tag. A tag it cannot
    // resolve throws instead of yielding a blank heading, and ResolutionReportLines passes that
    // exception on.
    const auto entry = EntryForTag(runTag, customWidth, customHeight);
    if (!entry) {
        throw std::invalid_argument("no resolution has the run tag " + std::string(runTag));
    }
    return "<BR><B><FONT size=5>" + entry->ReportHeading + "</FONT></B><BR>";
}

std::string ResultLine(int i, const RunScores& scores) {
    // Each of the three values goes through ReportText, so an unmeasured minimum or maximum reads
    // as kNotMeasured and a measured one as its number followed by " FPS". The runs of &nbsp; keep
    // the three apart on the page.
    return "<span class=\"style5\"><b>Result(" + std::to_string(i) +
           "):</b>&nbsp;&nbsp;&nbsp;Minimum= " + ReportText(scores.minimum) +
           "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Average= " + ReportText(scores.average) +
           "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Max= " + ReportText(scores.maximum) + "</b></span><br>";
}

std::string ChartImageLine(const std::string& imageFileName) {
    // The name is placed as given inside the src attribute, with no folder and no escaping.
    return "<p align=\"center\"><img src=\"" + imageFileName + "\"><br>";
}

std::vector<std::string> ReportFooterLines() {
    return {"<P></P>",
            "<CENTER>" + std::string(kReportFooterNotice) + "</CENTER><BR></BODY></HTML>"};
}

std::string FormatTimestamp(const DateTime& when) {
    char buffer[96];
    // Every field is zero-padded: hour 9, minute 5 and second 3 give "090503", followed by two
    // underscores, then day, month and four-digit year joined by single underscores. Six int
    // values with separators fit well inside the 96-byte buffer.
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d__%02d_%02d_%04d", when.hour, when.minute,
                  when.second, when.day, when.month, when.year);
    return buffer;
}

std::string ReportFileName(const std::string& timestamp) {
    // The same timestamp also names the JSON and CSV results, so one run's files share the stem
    // "result_" plus the timestamp.
    return "result_" + timestamp + ".htm";
}

}  // namespace fw
