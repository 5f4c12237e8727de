/*
 * Turns a Comparison and its records into the comparison page's HTML lines and its bar chart.
 * ComparisonPageLines writes, in order, a table naming each result with a link to its report, a
 * warning when a differing setting changes the workload, a table of differing settings, and a
 * table with one ValueCell per result and shared resolution, followed by the chart image and the
 * report footer. ComparisonChart builds one coloured series per result, sizes the chart with
 * ComparisonChartWidth and adds one rounded point per result and resolution. Any text from a
 * result goes through PageText before it reaches the markup.
 */
#include "results/comparison_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/html_text.h"
#include "results/report.h"
#include "results/result_file.h"

namespace fw {
namespace {

// Series colours in result order, the run chart's three first; they repeat
// after ten results.
constexpr Rgb kSeriesColours[] = {
    {252, 185, 124}, {103, 165, 1},  {255, 106, 106}, {0, 128, 192},   {150, 100, 200},
    {0, 160, 160},   {160, 110, 60}, {120, 120, 120}, {230, 120, 190}, {160, 160, 0},
};

constexpr int kMaxChartWidth = 2400;

// What the page shows where a figure does not exist (the spread of one run).
constexpr std::string_view kNoValue = "\x97";

// A text of a result inside the page: markup shown as text, line breaks as blanks.
std::string PageText(const std::string& text) {
    // Line breaks are replaced before escaping, so a multi-line comment or name stays on one line
    // of the page, which is joined with CR LF.
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\r', ' ');
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    return EscapeHtml(flat);
}

std::string Cell(const std::string& html) {
    return "<td>" + html + "</td>";
}

// firstCell goes into the markup unescaped; callers pass only fixed words. It is followed by one
// header per result, numbered from 1 by ResultLabel.
std::string HeaderRow(std::size_t resultCount, const std::string& firstCell) {
    std::string row = "<tr><th>" + firstCell + "</th>";
    for (std::size_t i = 0; i < resultCount; ++i) {
        row += "<th>" + ResultLabel(i) + "</th>";
    }
    return row + "</tr>";
}

// "0.42", the spread and range of runs to two decimals: the log gives two.
std::string Decimals2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// The counted runs beside their mean: how far they spread and how many there
// were. A single run has no spread to show.
std::string SpreadText(const RunStatistics& runs) {
    // A sample SD needs two runs, so a single run shows kNoValue. The CV shows kNoValue whenever
    // the statistics hold none, whatever the count.
    const bool spread = runs.count >= 2;
    std::string text = "SD " + (spread ? Decimals2(runs.standardDeviation) : std::string(kNoValue));
    text += ", CV " + (runs.coefficientOfVariation ? PercentText(*runs.coefficientOfVariation)
                                                   : std::string(kNoValue));
    text += ", " + Decimals2(runs.minimum) + "\x96" + Decimals2(runs.maximum) + " FPS, ";
    // One run reads "1 counted run"; any other count uses the plural.
    text += std::to_string(runs.count) + (runs.count == 1 ? " counted run" : " counted runs");
    return text;
}

std::string ValueCell(const ComparedValue& v) {
    std::string html = FrameRateText(v.value) + " FPS";
    // The reference never shows a difference, and no result shows one when deltaPercent is empty,
    // which happens when the first result's value is 0.
    if (v.significance != Significance::Reference && v.deltaPercent) {
        html += " (" + DeltaText(*v.deltaPercent) + ")";
    }
    html += "<br><FONT size=1>" + SpreadText(v.runs) + "</FONT>";
    switch (v.significance) {
        case Significance::Significant:
            // Without a stored test, the p text falls back so the verdict still reads
            // consistently: 0 prints "p < 0.001", and 1 below prints "p = 1.000".
            html += "<br><b>significant</b> (" + PValueText(v.test ? v.test->p : 0) + ")";
            break;
        case Significance::NotSignificant:
            html += "<br><i>not significant</i> (" + PValueText(v.test ? v.test->p : 1) + ")";
            break;
        case Significance::CannotTell:
            html += "<br><i>cannot tell</i> (a single counted run has no spread)";
            break;
        case Significance::Reference:
            break;
    }
    // This flag is set independently of the significance verdict, so the reference result can also
    // be marked unstable.
    if (v.unstable) {
        html += "<br><span class=\"style5\">unstable runs</span>";
    }
    return Cell(html);
}

// Keeps the order of comparison.differences, which is the order the warning lists them in.
std::vector<std::string> WorkloadNames(const Comparison& comparison) {
    std::vector<std::string> names;
    for (const SettingDifference& d : comparison.differences) {
        if (d.changesWorkload) {
            names.push_back(d.name);
        }
    }
    return names;
}

}  // namespace

std::string ComparisonFileName(const std::string& timestamp) {
    return "compare_" + timestamp + ".htm";
}

// Nothing separates the stem from "chart.jpg": stem "X_2" gives "compare_X_2chart.jpg".
std::string ComparisonChartImageName(const std::string& timestamp) {
    return "compare_" + timestamp + "chart.jpg";
}

// Index 0 gives "Result 1", matching the "Result 1" that the page's note measures differences
// against.
std::string ResultLabel(std::size_t index) {
    return "Result " + std::to_string(index + 1);
}

std::string FrameRateText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

std::string PercentText(double percent) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f %%", percent);
    return buffer;
}

// For example, 0.0264 prints "p = 0.026", while anything below 0.001 prints the fixed text.
std::string PValueText(double p) {
    if (p < 0.001) {
        return "p < 0.001";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "p = %.3f", p);
    return buffer;
}

std::string DeltaText(double percent) {
    char buffer[64];
    // A difference that rounds to nothing carries no sign.
    const double shown = std::fabs(percent) < 0.05 ? 0.0 : percent;
    std::snprintf(buffer, sizeof buffer, "%+.1f %%", shown);
    return buffer;
}

std::vector<std::string> ComparisonPageLines(std::span<const ResultRecord> results,
                                             const Comparison& comparison,
                                             const std::string& chartImageName) {
    // The classes style4, style5 and style7 defined here are the ones the section titles, warnings
    // and heading below refer to.
    std::vector<std::string> lines = {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">",
        "<html>",
        "<head>",
        "<title>Framewright - comparison</title>",
        "<style type=\"text/css\">",
        "<!--",
        ".style4 {color: #0066FF; font-weight: bold;}",
        ".style5 {color: #990000}",
        ".style7 {font-size: 36px; font-weight: bold;}",
        "table {border-collapse: collapse; font-size: small;}",
        "td, th {border: 1px solid #999999; padding: 3px 8px; text-align: left;}",
        "-->",
        "</style>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>",
        "<body>",
        "<p align=\"center\" class=\"style7\">Framewright<br>",
        "   <FONT size=2>Comparison of " + std::to_string(results.size()) + " results</FONT></p>",
    };

    lines.push_back("<p><span class=\"style4\">Results</span></p>");
    lines.push_back("<table>");
    lines.push_back(HeaderRow(results.size(), ""));
    // valueOf maps a record to plain text. Each value is escaped and flattened, while the row name
    // is a fixed word written as it is.
    const auto row = [&](const std::string& name, auto valueOf) {
        std::string html = "<tr><th>" + name + "</th>";
        for (const ResultRecord& r : results) {
            html += Cell(PageText(valueOf(r)));
        }
        lines.push_back(html + "</tr>");
    };
    row("Started", [](const ResultRecord& r) { return ShortDateText(r.started); });
    row("Benchmark", [](const ResultRecord& r) { return r.options.modeTitle; });
    row("Demo", [](const ResultRecord& r) { return r.options.demoTitle; });
    row("Graphics card", [](const ResultRecord& r) { return r.system.GraphicsCard; });
    row("CPU", [](const ResultRecord& r) { return r.system.CpuName; });
    row("Comment", [](const ResultRecord& r) { return r.options.note; });
    // The page lies beside the reports, so each is linked by its name alone.
    std::string reports = "<tr><th>Report</th>";
    for (const ResultRecord& r : results) {
        // The escaped name serves both as the link target and as the visible text.
        const std::string name = PageText(ReportFileName(r.timestamp));
        reports += Cell("<a href=\"" + name + "\">" + name + "</a>");
    }
    lines.push_back(reports + "</tr>");
    lines.push_back("</table>");

    const std::vector<std::string> workload = WorkloadNames(comparison);
    if (!workload.empty()) {
        // The names are joined with ", " first and then escaped as a whole.
        std::string names;
        for (const std::string& name : workload) {
            names += (names.empty() ? "" : ", ") + name;
        }
        lines.push_back(
            "<p class=\"style5\"><b>Warning:</b> the results were measured with different " +
            PageText(names) +
            "; their frame rates measure different work and compare only roughly.</p>");
    }

    lines.push_back("<p><span class=\"style4\">Settings that differ</span></p>");
    if (comparison.differences.empty()) {
        lines.push_back("<p>All settings are the same.</p>");
    } else {
        lines.push_back("<table>");
        lines.push_back(HeaderRow(results.size(), "Setting"));
        for (const SettingDifference& d : comparison.differences) {
            std::string html = "<tr><th>" + PageText(d.name) + "</th>";
            for (const std::string& value : d.values) {
                html += Cell(PageText(value));
            }
            lines.push_back(html + "</tr>");
        }
        lines.push_back("</table>");
    }

    lines.push_back(
        "<p><span class=\"style4\">Average frame rate (mean of the counted runs)</span></p>");
    // With no shared resolution, the page shows the comparison's reason in place of the table and
    // the note.
    if (comparison.resolutions.empty()) {
        lines.push_back("<p>" + PageText(comparison.message) + "</p>");
    } else {
        lines.push_back("<table>");
        lines.push_back(HeaderRow(results.size(), "Resolution"));
        for (const ComparedResolution& c : comparison.resolutions) {
            std::string html = "<tr><th>" + PageText(c.sizeText) + "</th>";
            for (const ComparedValue& v : c.values) {
                html += ValueCell(v);
            }
            lines.push_back(html + "</tr>");
        }
        lines.push_back("</table>");
        // The 0.05 level and the 3 % threshold are written here as literal text, so a change to
        // the comparison's thresholds must be repeated in this sentence.
        lines.push_back(
            "<p><FONT size=2>Differences are to Result 1. Whether a difference is significant is "
            "decided by Welch's t-test (two-sided, unequal variances, Welch-Satterthwaite degrees "
            "of freedom) on the average frame rates of the counted runs: significant when p is "
            "below 0.05. With a single counted run on either side the test cannot tell. SD is "
            "the sample standard deviation of the counted runs' averages, CV the SD in percent "
            "of their mean, then their lowest and highest average. Runs are unstable when their "
            "CV exceeds 3 %.</FONT></p>");
    }
    // An empty name means the chart was not saved, so the page simply omits the image.
    if (!chartImageName.empty()) {
        lines.push_back(ChartImageLine(chartImageName));
    }
    lines.push_back("<P></P>");
    for (const std::string& line : ReportFooterLines()) {
        lines.push_back(line);
    }
    return lines;
}

// For example, 3 resolutions and 4 results give bars 228 + 26·12 = 540 and legend 40 + 360 = 400,
// so the width is 540 unless the design width is larger. With 10 resolutions and 10 results the
// bars would need 2828, which is cut to kMaxChartWidth.
int ComparisonChartWidth(std::size_t resolutionCount, std::size_t resultCount) {
    // About 26 pixels per bar beside the axis, and room for each legend entry.
    const std::size_t bars = 228 + 26 * resolutionCount * resultCount;
    const std::size_t legend = 40 + 90 * resultCount;
    const std::size_t wanted =
        std::max({static_cast<std::size_t>(kChartDesignWidth), bars, legend});
    return static_cast<int>(std::min(wanted, static_cast<std::size_t>(kMaxChartWidth)));
}

ResultsChart ComparisonChart(const Comparison& comparison, std::size_t resultCount,
                             char thousandsMark) {
    std::vector<ChartSeries> series;
    for (std::size_t i = 0; i < resultCount; ++i) {
        // Colours wrap every ten results, so Result 11 shares Result 1's colour.
        const Rgb colour = kSeriesColours[i % std::size(kSeriesColours)];
        series.push_back(ChartSeries{ResultLabel(i), colour, MarkFormat::Grouped, {}});
    }
    ResultsChart chart(
        "Brimvale Framewright", "Average frame rate, mean of the counted runs", std::move(series),
        ComparisonChartWidth(comparison.resolutions.size(), resultCount), thousandsMark);
    for (const ComparedResolution& c : comparison.resolutions) {
        // The chart labels its groups without blanks, as the run chart does.
        std::string label = c.sizeText;
        // Only the first " x " is replaced, and its three characters become a single character. A
        // size text without it keeps its label unchanged.
        const std::size_t x = label.find(" x ");
        if (x != std::string::npos) {
            label.replace(x, 3, "\xD7");
        }
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            // The value is rounded to one decimal: 38.24 becomes 382.4, then 382, then 38.2. The
            // series index i matches the result's position in values.
            chart.AddPoint(i, label, std::round(c.values[i].value * 10.0) / 10.0);
        }
    }
    return chart;
}

}  // namespace fw
