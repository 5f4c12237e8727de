// The hub's pages: plain HTML rendered here, every stored text through EscapeHtml().
#include <algorithm>
#include <map>

#include "common/utf8.h"
#include "hub/hub_service.h"
#include "hub/json_views.h"
#include "hub/page_html.h"
#include "results/comparison.h"
#include "results/quality_names.h"
#include "results/result_file.h"

namespace fw::hub {
namespace {

// One filter box: the query parameter it fills and the caption shown beside it.
struct FilterField {
    const char* parameter;
    const char* caption;
};
constexpr FilterField kFilterFields[] = {
    {"gpu", "Graphics card"},
    {"cpu", "CPU"},
    {"driver", "Driver"},
    {"os", "Operating system"},
    {"game_version", "Game version"},
    {"kind", "Kind"},
    {"resolution", "Resolution"},
    {"quality", "Quality"},
    {"aa", "Antialiasing"},
    {"af", "Filtering"},
    {"renderer", "Renderer"},
    {"demo", "Demo"},
    {"runs", "Runs"},
};

// Overrides the JSON content type that a HubAnswer carries by default.
HubAnswer PageAnswer(int status, const std::string& html) {
    HubAnswer answer;
    answer.status = status;
    answer.contentType = "text/html; charset=utf-8";
    answer.body = html;
    return answer;
}

// The field, when there is one, precedes the reason with a space. Status 404 is titled Not found,
// and every other status Cannot show this.
HubAnswer PageError(const HubError& error) {
    std::string body = "<p class=\"flag\">" +
                       EscapeHtml(error.field.empty() ? "" : error.field + " ") +
                       EscapeHtml(error.reason) + "</p>";
    return PageAnswer(error.status,
                      PageFrame(error.status == 404 ? "Not found" : "Cannot show this", body));
}

// Builds "?k=v&k2=v2", keeping pairs in order and percent-encoding everything but letters, digits
// and - _ . ~. For example, {"gpu","GT 8"} gives "?gpu=GT%208", and an empty query gives "".
std::string QueryOf(const QueryParams& query) {
    std::string out;
    for (const auto& [key, value] : query) {
        out += (out.empty() ? "?" : "&");
        for (const std::string* part : {&key, &value}) {
            for (const unsigned char c : *part) {
                if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                    out += static_cast<char>(c);
                } else {
                    char hex[4];
                    // Writes a percent sign and two upper-case hex digits; hex holds those three
                    // characters plus the terminator.
                    std::snprintf(hex, sizeof hex, "%%%02X", c);
                    out += hex;
                }
            }
            // Only the key is followed by '=', which separates it from its value.
            if (part == &key) {
                out += '=';
            }
        }
    }
    return out;
}

// Keeps the remaining pairs in their order and drops every pair whose key matches any name,
// repeated keys included.
QueryParams Without(const QueryParams& query, std::initializer_list<const char*> names) {
    QueryParams out;
    for (const auto& p : query) {
        bool drop = false;
        for (const char* n : names) {
            drop = drop || p.first == n;
        }
        if (!drop) {
            out.push_back(p);
        }
    }
    return out;
}

// The first pair with the name wins. An absent name gives an empty string, which the form shows as
// an empty box.
std::string ValueOf(const QueryParams& query, const std::string& name) {
    for (const auto& [key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// Each box is refilled from the current query, so a filter stays visible after it is applied. GET
// puts the filters into the address.
std::string FilterForm(const QueryParams& query, const char* action) {
    std::string form =
        "<form class=\"filters\" method=\"get\" action=\"" + std::string(action) + "\">\n";
    for (const FilterField& f : kFilterFields) {
        form += "<label>" + std::string(f.caption) + " <input name=\"" + f.parameter +
                "\" value=\"" + EscapeHtml(ValueOf(query, f.parameter)) +
                "\" size=\"12\"></label>\n";
    }
    return form + "<button type=\"submit\" id=\"apply-filters\">Filter</button></form>\n";
}

// With no flags, nothing is written, not even an empty list. The data-flag attribute repeats the
// kind in a form a script or test can select on.
std::string FlagsHtml(const std::vector<ResultFlag>& flags) {
    if (flags.empty()) {
        return "";
    }
    std::string out = "<ul class=\"flags\">\n";
    for (const ResultFlag& f : flags) {
        out += "<li class=\"flag\" data-flag=\"" + EscapeHtml(f.kind) + "\"><b>" +
               EscapeHtml(f.kind) + "</b>" +
               (f.resolution.empty() ? "" : " (" + EscapeHtml(f.resolution) + ")") + ": " +
               EscapeHtml(f.reason) + "</li>\n";
    }
    return out + "</ul>\n";
}

// Words end with a space, so an unverified, unstable row reads "unverified unstable ".
std::string ShortFlags(const ScoreRow& row) {
    std::string out;
    if (!row.verified) {
        out += "unverified ";
    }
    if (row.unstable) {
        out += "unstable ";
    }
    if (row.customConfig) {
        out += "custom configuration";
    }
    return out;
}

std::string Cell(const std::string& text) {
    return "<td>" + EscapeHtml(text) + "</td>";
}
std::string NumberCell(double value) {
    return "<td class=\"number\">" + OneDecimal(value) + "</td>";
}

std::string ResultLink(const std::string& id, const std::string& text) {
    return "<a href=\"/results/" + EscapeHtml(id) + "\">" + EscapeHtml(text) + "</a>";
}

// withChoice adds a checkbox column named ids. sortQuery, when not null, turns the Average FPS and
// Uploaded captions into sort links built from that query.
std::string RowsTable(const std::vector<ScoreRow>& rows, bool withChoice,
                      const QueryParams* sortQuery) {
    // kind becomes the data-sort attribute. A caption becomes a link only when there is a sort
    // value and a query to build it from.
    auto header = [&](const char* caption, const char* kind, const char* sort) {
        std::string th = "<th data-sort=\"" + std::string(kind) + "\">";
        if (sortQuery && sort) {
            // The old sort is dropped so only one is sent. The page is dropped so a new order does
            // not reopen a later page.
            QueryParams q = Without(*sortQuery, {"sort", "page"});
            q.emplace_back("sort", sort);
            th += "<a href=\"/" + EscapeHtml(QueryOf(q)) + "\">" + caption + "</a>";
        } else {
            th += caption;
        }
        return th + "</th>";
    };
    std::string out = "<table id=\"results\">\n<thead><tr>";
    if (withChoice) {
        out += "<th>Compare</th>";
    }
    out += header("Result", "text", nullptr) + header("Graphics card", "text", nullptr) +
           header("CPU", "text", nullptr) + header("Driver", "text", nullptr) +
           header("Demo", "text", nullptr) + header("Resolution", "text", nullptr) +
           header("Quality", "text", nullptr) + header("Antialiasing", "text", nullptr) +
           header("Filtering", "text", nullptr) + header("Renderer", "text", nullptr) +
           header("Runs", "number", nullptr) + header("Average FPS", "number", "mean") +
           header("Spread %", "number", nullptr) + header("Uploaded", "text", "uploaded") +
           header("Flags", "text", nullptr) + "</tr></thead>\n<tbody>\n";
    for (const ScoreRow& r : rows) {
        out += "<tr>";
        if (withChoice) {
            out += "<td><input type=\"checkbox\" name=\"ids\" value=\"" + EscapeHtml(r.resultId) +
                   "\"></td>";
        }
        // The link text is the first 8 characters of the id; the link itself uses the whole id.
        out += "<td>" + ResultLink(r.resultId, r.resultId.substr(0, 8)) + "</td>" + Cell(r.gpu) +
               Cell(r.cpu) + Cell(r.driver) + Cell(r.demo) + Cell(r.resolution) +
               Cell(std::string(QualityName(r.quality))) + Cell(r.aa) + Cell(r.af) +
               Cell(r.renderer == "dx10" ? "DirectX 10" : "DirectX 9") + "<td class=\"number\">" +
               std::to_string(r.runs) + "</td>" + NumberCell(r.mean) +
               (r.cv >= 0 ? NumberCell(r.cv) : Cell("")) + Cell(r.uploaded) + Cell(ShortFlags(r)) +
               "</tr>\n";
    }
    return out + "</tbody></table>\n";
}

std::string Line(const std::string& label, const std::string& value) {
    return "<b>" + EscapeHtml(label) + ":</b> " + EscapeHtml(value) + "<br>\n";
}

std::string Enabled(bool on) {
    return on ? "Enabled" : "Disabled";
}

}  // namespace

// Renders the filter form, the total, a page of rows inside a form that submits the checked ids to
// /compare, and previous and next links.
HubAnswer HubService::ListPage(const HubRequest& request) {
    const ListQueryParse parse = ParseListQuery(request.query);
    if (!parse.query) {
        return PageError(parse.error);
    }
    // Page 1 starts at offset 0, and page n at (n-1) × kPageSize.
    const auto page =
        store_.List(*parse.query, kNoViewer, (parse.query->page - 1) * kPageSize, kPageSize);
    std::string body = FilterForm(request.query, "/");
    // When the store's count is not exact, page.total is shown with "More than" in front.
    body += "<p id=\"total\">" + std::string(page.totalExact ? "" : "More than ") +
            std::to_string(page.total) + " results</p>\n";
    body += "<form method=\"get\" action=\"/compare\">\n";
    body += RowsTable(page.rows, true, &request.query);
    body +=
        "<button type=\"submit\" id=\"compare-chosen\">Compare chosen results</button></form>\n";
    // The page parameter is removed once, so each link adds its own page number instead of
    // repeating the old one.
    const QueryParams rest = Without(request.query, {"page"});
    if (parse.query->page > 1) {
        QueryParams q = rest;
        q.emplace_back("page", std::to_string(parse.query->page - 1));
        body += "<a href=\"/" + EscapeHtml(QueryOf(q)) + "\">Previous page</a> ";
    }
    // The next link appears only while rows remain beyond this page. With a total of exactly 2 ×
    // kPageSize, page 2 gets no next link.
    if (static_cast<std::int64_t>(parse.query->page) * kPageSize < page.total) {
        QueryParams q = rest;
        q.emplace_back("page", std::to_string(parse.query->page + 1));
        body += "<a href=\"/" + EscapeHtml(QueryOf(q)) + "\" id=\"next-page\">Next page</a>";
    }
    return PageAnswer(200, PageFrame("Results", body));
}

// Shows one visible result, re-read from its stored JSON body, with its flags, system and
// settings, each resolution's runs and statistics, and a chart of the means.
HubAnswer HubService::ResultPage(const HubRequest&, const std::string& id) {
    const auto shown = Visible(id, kNoViewer);
    if (!shown) {
        // The id is cut to 64 characters, so a long address is not echoed back in full.
        return PageError({404, "", "There is no result " + id.substr(0, 64) + " here."});
    }
    const StoredResult& stored = shown->result;
    const ResultReadResult read = ReadResultJson(stored.body, stored.id);
    if (!read.record) {
        return PageError({500, "", "The stored result cannot be read."});
    }
    const ResultRecord& r = *read.record;
    const ResultOptions& o = r.options;
    // Texts inside the record are CP1252 and are converted to UTF-8 before escaping. Driver and
    // game version come from the stored score rows and are used as they are.
    auto u = [](const std::string& cp1252) { return Utf8FromCp1252(cp1252); };
    std::string body;
    body += "<p>The benchmark started at " + EscapeHtml(IsoDateTime(r.started)) + ", uploaded " +
            EscapeHtml(stored.uploaded) +
            (stored.verified
                 ? " by " + EscapeHtml(stored.owner) + " (rig " + EscapeHtml(stored.rig) + ")"
                 : " anonymously") +
            ". <a href=\"/results/" + EscapeHtml(stored.id) +
            "/group\">Like-for-like results</a></p>\n";
    body += FlagsHtml(shown->flags);
    body += "<h2>System Information</h2>\n<p>" +
            Line("Operating system", u(r.system.OperatingSystem)) +
            Line("System memory", u(r.system.SystemMemory)) + Line("CPU", u(r.system.CpuName)) +
            Line("CPU speed", u(r.system.CpuSpeed) + " MHz") +
            Line("Graphics card", u(r.system.GraphicsCard));
    // Driver and game version are taken from the first score row only, and each line appears only
    // when its value is non-empty.
    if (!stored.scores.empty() && !stored.scores.front().driver.empty()) {
        body += Line("Driver", stored.scores.front().driver);
    }
    if (!stored.scores.empty() && !stored.scores.front().gameVersion.empty()) {
        body += Line("Game version", stored.scores.front().gameVersion);
    }
    body += "</p>\n";
    if (!o.note.empty()) {
        body += "<p><span class=\"note\">Comment:</span> <span id=\"note\">" +
                EscapeHtml(u(o.note)) + "</span></p>\n";
    }
    body += "<h2>" + EscapeHtml(u(o.modeTitle)) + " information</h2>\n<p>" +
            Line("Demo", u(o.demoTitle));
    // The graphics settings lines are shown only for Vga mode runs.
    if (o.mode == BenchMode::Vga) {
        body += Line("Quality", std::string(QualityName(o.qualityLevel))) +
                Line("Renderer mode", u(o.rendererTitle)) + Line("Antialising mode", u(o.aaText)) +
                Line("Filtering mode", u(o.afText)) +
                Line("MultiGPU support", Enabled(o.multiGpu)) +
                Line("Boost renderer", Enabled(o.boost));
    }
    body += Line("Use Custom Config File", o.customConfigUsed ? "Yes" : "No") + "</p>\n<hr>\n";
    std::vector<ChartBar> bars;
    for (std::size_t i = 0; i < r.resolutions.size(); ++i) {
        const ResolutionResult& res = r.resolutions[i];
        body += "<h2>" + EscapeHtml(res.sizeText) + "</h2>\n<p>";
        for (const PlayedRun& run : res.runs) {
            // A value with no exact figure is shown as "-".
            auto text = [](const LogValue& v) {
                return v.exact ? OneDecimal(*v.exact) + " FPS" : std::string("-");
            };
            body += "<span class=\"result\">Result(" + std::to_string(run.repetition) +
                    "): Minimum= " + text(run.minimum) + " Average= " + text(run.average) +
                    " Max= " + text(run.maximum) + (run.skipped ? " (skipped)" : "") +
                    "</span><br>\n";
        }
        const RunStatistics& s = res.statistics;
        body += "</p><p>Counted runs: " + std::to_string(s.count) + " &middot; mean " +
                OneDecimal(s.mean) + " FPS &middot; median " + OneDecimal(s.median) +
                " FPS &middot; standard deviation " + OneDecimal(s.standardDeviation) + " FPS" +
                (s.coefficientOfVariation ? " &middot; coefficient of variation " +
                                                OneDecimal(*s.coefficientOfVariation) + " %"
                                          : "") +
                "</p>\n";
        // One bar per resolution: the mean of its counted runs.
        bars.push_back({res.sizeText, s.mean});
    }
    body += "<h2>Chart</h2>\n" + SvgBarChart(bars);
    return PageAnswer(200, PageFrame("Result " + stored.id, body));
}

// Redirects several ids to one shared address. Otherwise it shows a table of each resolution's
// values with deltas, the differing settings, each result's flags and a chart.
HubAnswer HubService::ComparePage(const HubRequest& request) {
    // The list's form sends ids=a&ids=b; the address to share is ids=a,b.
    std::vector<std::string> ids;
    for (const auto& [key, value] : request.query) {
        if (key == "ids") {
            ids.push_back(value);
        }
    }
    // The ids are joined and re-encoded: ids=a&ids=b becomes a 303 to /compare?ids=a%2Cb, because
    // QueryOf encodes the comma. A single ids value goes on to CompareSet.
    if (ids.size() > 1) {
        std::string joined;
        for (const std::string& id : ids) {
            joined += (joined.empty() ? "" : ",") + id;
        }
        HubAnswer answer = PageAnswer(303, "");
        answer.headers.emplace_back("Location", "/compare" + QueryOf({{"ids", joined}}));
        return answer;
    }
    HubError error;
    // On failure, CompareSet fills error, and its status and reason become the error page.
    const auto set = CompareSet(request, kNoViewer, error);
    if (!set) {
        return PageError(error);
    }
    std::vector<ResultRecord> records;
    for (const Shown& s : *set) {
        records.push_back(*ReadResultJson(s.result.body, s.result.id).record);
    }
    const Comparison c = CompareResults(records);
    std::string body = "<p>Address of this comparison: <a id=\"share\" href=\"/compare" +
                       EscapeHtml(QueryOf(request.query)) + "\">/compare" +
                       EscapeHtml(QueryOf(request.query)) + "</a></p>\n";
    if (c.workloadDiffers) {
        body +=
            "<p class=\"flag\">The results ran different settings: the game drew different "
            "things.</p>\n";
    }
    if (!c.message.empty()) {
        body += "<p>" + EscapeHtml(c.message) + "</p>\n";
    }
    body += "<table id=\"comparison\"><thead><tr><th>Resolution</th>";
    for (const Shown& s : *set) {
        body += "<th>" + ResultLink(s.result.id, s.result.id.substr(0, 8)) + "<br>" +
                EscapeHtml(s.result.scores.empty() ? "" : s.result.scores.front().gpu) + "</th>";
    }
    body += "</tr></thead><tbody>\n";
    std::vector<ChartBar> bars;
    for (const ComparedResolution& res : c.resolutions) {
        body += "<tr><td>" + EscapeHtml(res.sizeText) + "</td>";
        for (std::size_t i = 0; i < res.values.size(); ++i) {
            const ComparedValue& v = res.values[i];
            std::string cell = OneDecimal(v.value) + " FPS";
            // The first column is the baseline, so only later columns get a delta. Negative deltas
            // carry their own minus sign; Significance values other than the two named add no
            // words.
            if (i > 0 && v.deltaPercent) {
                cell += " (" + std::string(*v.deltaPercent >= 0 ? "+" : "") +
                        OneDecimal(*v.deltaPercent) + " %";
                cell += v.significance == Significance::NotSignificant ? ", not significant"
                        : v.significance == Significance::CannotTell   ? ", cannot tell"
                                                                       : "";
                cell += ")";
            }
            if (v.unstable) {
                cell += " unstable";
            }
            body += "<td class=\"number\">" + EscapeHtml(cell) + "</td>";
            // The i-th value is labelled with the i-th result of the set: the first 8 characters
            // of its id, then the resolution.
            bars.push_back({(*set)[i].result.id.substr(0, 8) + " " + res.sizeText, v.value});
        }
        body += "</tr>\n";
    }
    body += "</tbody></table>\n";
    if (!c.differences.empty()) {
        body += "<h2>Settings that differ</h2>\n<ul>\n";
        for (const SettingDifference& d : c.differences) {
            std::string values;
            for (const std::string& v : d.values) {
                // Each result's value of the setting is converted from CP1252, and the values are
                // joined with " / ".
                values += (values.empty() ? "" : " / ") + Utf8FromCp1252(v);
            }
            body += "<li>" + EscapeHtml(d.name) + ": " + EscapeHtml(values) + "</li>\n";
        }
        body += "</ul>\n";
    }
    for (const Shown& s : *set) {
        if (!s.flags.empty()) {
            body += "<h2>Flags of " + EscapeHtml(s.result.id.substr(0, 8)) + "</h2>\n" +
                    FlagsHtml(s.flags);
        }
    }
    body += "<h2>Chart</h2>\n" + SvgBarChart(bars);
    return PageAnswer(200, PageFrame("Comparison", body));
}

// For each score row of the result, the like-for-like rows are fetched. Their means and this row's
// mean give the median, MAD, range, count and percentile, followed by a two-bar chart and the rows
// themselves.
HubAnswer HubService::GroupPage(const HubRequest&, const std::string& id) {
    const auto shown = Visible(id, kNoViewer);
    if (!shown) {
        return PageError({404, "", "There is no result " + id.substr(0, 64) + " here."});
    }
    std::string body =
        "<p>Your result beside the median and spread of every result with the same "
        "card, processor, driver and exact settings.</p>\n" +
        FlagsHtml(shown->flags);
    for (const ScoreRow& row : shown->result.scores) {
        const std::vector<ScoreRow> members = GroupRows(row, kNoViewer);
        std::vector<double> means;
        for (const ScoreRow& m : members) {
            means.push_back(m.mean);
        }
        // Only the members' means are passed, with this row's mean as the value to place among
        // them.
        const GroupFigures g = FigureGroup(means, row.mean);
        body += "<h2>" + EscapeHtml(row.resolution) +
                "</h2>\n<p class=\"group-figures\">This result: " + OneDecimal(g.value) +
                " FPS &middot; median " + OneDecimal(g.median) +
                " FPS &middot; median absolute deviation " + OneDecimal(g.mad) +
                " FPS &middot; from " + OneDecimal(g.minimum) + " to " + OneDecimal(g.maximum) +
                " FPS &middot; " + std::to_string(g.count) + " results &middot; percentile " +
                OneDecimal(g.percentile) + "</p>\n";
        body += SvgBarChart({{"This result", g.value}, {"Median of the group", g.median}});
        body += RowsTable(members, false, nullptr);
    }
    return PageAnswer(200, PageFrame("Like for like", body));
}

// Uses the list's filters but forces a descending mean sort. It reads from offset 0 whatever the
// page parameter says.
HubAnswer HubService::LeaderboardPage(const HubRequest& request) {
    const ListQueryParse parse = ParseListQuery(request.query);
    if (!parse.query) {
        return PageError(parse.error);
    }
    ListQuery query = *parse.query;
    query.sort = ListSort::MeanDown;
    // The best public result of each card among the first rows by mean.
    const auto page = store_.List(query, kNoViewer, 0, 5000);
    std::vector<ScoreRow> best;
    std::map<std::string, bool> seen;
    for (const ScoreRow& row : page.rows) {
        // The key is the card and resolution joined by a unit separator. Because the rows come in
        // descending mean order, the first row seen for a key is its best, and later rows for it
        // are skipped.
        if (!seen[row.gpu + "\x1f" + row.resolution]) {
            seen[row.gpu + "\x1f" + row.resolution] = true;
            best.push_back(row);
        }
    }
    std::string body =
        FilterForm(request.query, "/leaderboard") +
        "<p>The best public result of each graphics card for the settings chosen.</p>\n" +
        RowsTable(best, false, nullptr);
    return PageAnswer(200, PageFrame("Leaderboard", body));
}

}  // namespace fw::hub
