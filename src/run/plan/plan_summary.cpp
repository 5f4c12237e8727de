/*
 * Builds a plan's summary as an HTML page and a CSV table from the entries' outcomes. The columns
 * are gathered first: each option name and each resolution title in the order it first appears
 * across the entries, so every row has a cell for each, left empty where its entry gave none. The
 * page links each report by its bare file name when the report sits in the summary's folder, and
 * by a file: address otherwise. The page is written as Windows-1252, as its meta tag declares. The
 * CSV gives the same scores with every digit and is turned into UTF-8 as a whole at the end.
 */
#include "run/plan/plan_summary.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "common/html_text.h"
#include "common/text.h"
#include "common/utf8.h"
#include "results/report.h"

namespace fw {

namespace {

// Names in the order they first appear, so that the columns follow the plan.
struct Columns {
    std::vector<std::string> options;
    std::vector<std::string> resolutions;
};

// A linear search with exact comparison, so names that differ only in case make two columns.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

Columns ColumnsOf(const std::vector<PlanEntryOutcome>& outcomes) {
    Columns columns;
    for (const PlanEntryOutcome& outcome : outcomes) {
        for (const IniValue& option : outcome.options) {
            AddOnce(columns.options, option.name);
        }
        for (const ResolutionScore& score : outcome.scores) {
            AddOnce(columns.resolutions, score.resolution);
        }
    }
    return columns;
}

// The first value of that name wins; the result is empty when the entry did not name the option,
// which the page explains as the stored setting.
std::string OptionValue(const PlanEntryOutcome& outcome, const std::string& name) {
    for (const IniValue& option : outcome.options) {
        if (option.name == name) {
            return option.value;
        }
    }
    return "";
}

// Null when the entry has no score under that title; the cell writers take null as an empty cell.
const ResolutionScore* ScoreOf(const PlanEntryOutcome& outcome, const std::string& resolution) {
    for (const ResolutionScore& score : outcome.scores) {
        if (score.resolution == resolution) {
            return &score;
        }
    }
    return nullptr;
}

// Started and Stopped both read "Not run", since neither has ended. The final return covers a
// value outside the enumerators.
const char* ResultWord(EntryState state) {
    switch (state) {
        case EntryState::Finished:
            return "Finished";
        case EntryState::Failed:
            return "Failed";
        case EntryState::Started:
        case EntryState::Stopped:
            return "Not run";
    }
    return "";
}

// Everything up to and including the last backslash, or "" when there is none; a slash does not
// count here.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An empty folder stays empty, so it matches only a report path that has no backslash.
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

// Bytes of an address: Windows-1252 characters as UTF-8, everything but the
// unreserved characters and the path's own marks as %XX.
std::string PercentEncode(std::string_view text, std::string_view keep) {
    // Each wide unit becomes one, two or three UTF-8 bytes; Windows-1252 has no characters beyond
    // U+FFFF, so no four-byte form is needed. Example: é (U+00E9) gives C3 A9.
    std::string utf8;
    for (wchar_t w : WideFromCp1252(text)) {
        const auto code = static_cast<unsigned>(w);
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    std::string out;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and - . _ ~ stay as they are, as does any character in `keep`; all other
        // bytes are escaped, so a space becomes %20.
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || keep.find(c) != std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            char hex[4];
            // hex holds the "%", two digits and the terminator, so four characters suffice for any
            // byte.
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

std::string ReportAddress(const std::string& reportPath, const std::string& summaryFolder) {
    // Compared without case, as Windows folder names are. A report beside the summary is linked by
    // its bare file name, so the link still works when the folder is moved as a whole.
    if (EqualsIgnoreCase(FolderOf(reportPath), WithSlash(summaryFolder))) {
        return PercentEncode(reportPath.substr(FolderOf(reportPath).size()), "");
    }
    // Otherwise an absolute address. Backslashes become slashes first, so that the slash can be
    // kept unescaped.
    std::string slashed = reportPath;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    // "\\server\share\..." is "file://server/share/...", "C:\..." is "file:///C:/...".
    if (slashed.rfind("//", 0) == 0) {
        return "file:" + PercentEncode(slashed, "/");
    }
    return "file:///" + PercentEncode(slashed, "/:");
}

// Two decimals, as the game's log gives its frame rates; a decimal point
// whatever the system's settings.
std::string FpsText(double value) {
    // Room for the longest a double can be written so: a sign, every digit of
    // the largest, the point and two decimals; nothing a log holds is lost.
    char buffer[1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + 2];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // A failed conversion gives an empty text instead of a partial number.
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Every digit the number has, as the result files write theirs.
std::string CsvNumber(double value) {
    char buffer[400];
    // Fixed notation with no precision gives the fewest digits that read back as the same value.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// "40.25 ± 0.85" over "median 40.10 · 39.20–41.30 · 3 runs"; a single run has
// no spread to show.
std::string ScoreCell(const ResolutionScore* score) {
    // No score, or a score recorded without counted runs, leaves the cell empty.
    if (!score || score->runs < 1) {
        return "";
    }
    std::string cell = FpsText(score->mean);
    std::string detail = "median " + FpsText(score->median);
    // The ± and the range need at least two runs; a single run shows only its mean, its median and
    // "1 run".
    if (score->runs > 1) {
        cell += " &plusmn; " + FpsText(score->standardDeviation);
        detail += " &middot; " + FpsText(score->lowest) + "&ndash;" + FpsText(score->highest);
    }
    detail += " &middot; " + std::to_string(score->runs) + (score->runs == 1 ? " run" : " runs");
    return cell + "<br><small>" + detail + "</small>";
}

// The Shared column is there only when an entry of the plan shares.
bool AnyShared(const std::vector<PlanEntryOutcome>& outcomes) {
    for (const PlanEntryOutcome& outcome : outcomes) {
        if (!outcome.shared.empty()) {
            return true;
        }
    }
    return false;
}

// A page on the hub is a link; the outbox's state is text.
std::string SharedCell(const std::string& shared) {
    // Only http and https addresses become links; any other text, such as the outbox's state, is
    // escaped and shown as it is.
    if (shared.starts_with("http://") || shared.starts_with("https://")) {
        return "<a href=\"" + EscapeHtml(shared) + "\">" + EscapeHtml(shared) + "</a>";
    }
    return EscapeHtml(shared);
}

std::string FileNameOf(const std::string& reportPath) {
    return reportPath.substr(FolderOf(reportPath).size());
}

std::string CsvField(const std::string& text) {
    // Quoted only when the text holds a comma, a quote or a line break; inside the quotes, each
    // quote is doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Fields are joined by commas, and every row ends with CR LF, the head included.
        row += (i ? "," : "") + CsvField(fields[i]);
    }
    return row + "\r\n";
}

}  // namespace

std::string SummaryBaseName(const std::string& planPath) {
    // The folder is cut at the last backslash and then at the last slash, so either separator
    // works. Example: C:\Plans\night.v2.ini gives "night.v2_summary". A leading dot is not taken
    // as an extension, so ".ini" gives ".ini_summary".
    std::string name = planPath.substr(FolderOf(planPath).size());
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return name + "_summary";
}

std::string SummaryHtml(const std::string& planName, const std::vector<PlanEntryOutcome>& outcomes,
                        const std::string& summaryFolder) {
    const Columns columns = ColumnsOf(outcomes);
    int finished = 0;
    int failed = 0;
    for (const PlanEntryOutcome& outcome : outcomes) {
        finished += outcome.state == EntryState::Finished;
        failed += outcome.state == EntryState::Failed;
    }
    // Started and Stopped entries both count as not run, so the three counts add up to the number
    // of entries.
    const int notRun = static_cast<int>(outcomes.size()) - finished - failed;

    std::vector<std::string> lines = {
        "<!DOCTYPE html>",
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
        "<title>Benchmark plan " + EscapeHtml(planName) + "</title>",
        "<style>body{font-family:Verdana,Arial,sans-serif;font-size:13px}"
        "table{border-collapse:collapse}th,td{border:1px solid #999;padding:3px 6px}"
        "th{background:#ddd}.failed{color:#b00000}</style>",
        "</head>",
        "<body>",
        "<h1>Benchmark plan " + EscapeHtml(planName) + "</h1>",
        "<p>" + std::to_string(outcomes.size()) + " entries: " + std::to_string(finished) +
            " finished, " + std::to_string(failed) + " failed, " + std::to_string(notRun) +
            " not run.</p>",
        "<table>",
    };
    std::string head = "<tr><th>Entry</th><th>Result</th>";
    for (const std::string& option : columns.options) {
        head += "<th>" + EscapeHtml(option) + "</th>";
    }
    for (const std::string& resolution : columns.resolutions) {
        // One column per resolution, each holding the mean, spread, median, range and run count
        // that ScoreCell puts into one cell.
        head += "<th>" + EscapeHtml(resolution) + "<br>mean FPS &plusmn; standard deviation</th>";
    }
    const bool shares = AnyShared(outcomes);
    // The Report column is always there; the Shared column is added only when some entry shares.
    lines.push_back(head + "<th>Report</th>" + (shares ? "<th>Shared</th>" : "") + "</tr>");

    for (const PlanEntryOutcome& outcome : outcomes) {
        std::string row = "<tr><td>" + EscapeHtml(outcome.name) + "</td>";
        // A failed entry's reason goes into its Result cell, shown in red through the failed
        // class.
        if (outcome.state == EntryState::Failed) {
            row += "<td class=\"failed\">Failed: " + EscapeHtml(outcome.reason) + "</td>";
        } else {
            row += std::string("<td>") + ResultWord(outcome.state) + "</td>";
        }
        for (const std::string& option : columns.options) {
            row += "<td>" + EscapeHtml(OptionValue(outcome, option)) + "</td>";
        }
        for (const std::string& resolution : columns.resolutions) {
            row += "<td>" + ScoreCell(ScoreOf(outcome, resolution)) + "</td>";
        }
        row += "<td>";
        // An entry without a report path gets an empty Report cell, so the row keeps as many cells
        // as the head.
        if (!outcome.reportPath.empty()) {
            row += "<a href=\"" + EscapeHtml(ReportAddress(outcome.reportPath, summaryFolder)) +
                   "\">" + EscapeHtml(FileNameOf(outcome.reportPath)) + "</a>";
        }
        row += "</td>";
        // Added only when the head has the column, so that every row lines up with the head.
        if (shares) {
            row += "<td>" + SharedCell(outcome.shared) + "</td>";
        }
        lines.push_back(row + "</tr>");
    }
    lines.push_back("</table>");
    lines.push_back(
        "<p>Each resolution shows the mean of the average frame rates of its counted runs "
        "(the first of two or more runs loads the level and does not count), their standard "
        "deviation, median and range. An empty option cell: the entry ran with the stored "
        "setting.</p>");
    lines.push_back("</body>");
    lines.push_back("</html>");
    return JoinCrLf(lines);
}

std::string SummaryCsv(const std::vector<PlanEntryOutcome>& outcomes) {
    const Columns columns = ColumnsOf(outcomes);
    // The reason gets a column of its own here, where the page puts it into the Result cell.
    std::vector<std::string> head = {"Entry", "Result", "Reason"};
    head.insert(head.end(), columns.options.begin(), columns.options.end());
    for (const std::string& resolution : columns.resolutions) {
        // Six columns per resolution, in a fixed order: two resolutions give twelve columns after
        // the options.
        for (const char* which : {" mean FPS", " median FPS", " standard deviation",
                                  " lowest average FPS", " highest average FPS", " counted runs"}) {
            head.push_back(resolution + which);
        }
    }
    head.push_back("Report");
    const bool shares = AnyShared(outcomes);
    if (shares) {
        head.push_back("Shared");
    }
    std::string text = CsvRow(head);

    for (const PlanEntryOutcome& outcome : outcomes) {
        std::vector<std::string> row = {outcome.name, ResultWord(outcome.state), outcome.reason};
        for (const std::string& option : columns.options) {
            row.push_back(OptionValue(outcome, option));
        }
        for (const std::string& resolution : columns.resolutions) {
            const ResolutionScore* score = ScoreOf(outcome, resolution);
            // A score with 0 runs was recorded without statistics, so all six of its cells stay
            // empty, as do those of an entry with no score.
            const bool known = score && score->runs > 0;
            row.push_back(known ? CsvNumber(score->mean) : "");
            row.push_back(known ? CsvNumber(score->median) : "");
            // A single run has no spread: empty, not 0.
            row.push_back(known && score->runs > 1 ? CsvNumber(score->standardDeviation) : "");
            row.push_back(known ? CsvNumber(score->lowest) : "");
            row.push_back(known ? CsvNumber(score->highest) : "");
            row.push_back(known ? std::to_string(score->runs) : "");
        }
        // The CSV keeps the report's full path, where the page shows only its file name.
        row.push_back(outcome.reportPath);
        if (shares) {
            // Only added when the head has the Shared column, so that the row's fields line up
            // with the head.
            row.push_back(outcome.shared);
        }
        text += CsvRow(row);
    }
    // UTF-8, as the result files: plan names and paths keep their letters in
    // any spreadsheet.
    return Utf8FromCp1252(text);
}

}  // namespace fw
