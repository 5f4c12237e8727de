/*
 * Checks the three outputs built from a plan's entry outcomes: the CSV table, the HTML page and
 * the summary's base file name. SummaryCsv writes a header from the option names in the order they
 * first appear, six columns per resolution and a Report column. It turns Windows-1252 text into
 * UTF-8 and quotes cells that hold commas, quotes or line breaks. SummaryHtml keeps Windows-1252,
 * escapes plan text and shows rates with two decimals. It links a report by name when it lies in
 * the results folder and by a percent-encoded file address otherwise; a Shared column appears only
 * when some entry has a shared value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "run/plan/plan_summary.h"

namespace fw {
namespace {

// Three entries, each on a different path: a finished one whose name and note need escaping or
// quoting, a failed one whose reason spans two lines, and a finished one whose report lies outside
// the results folder under a name that must be percent-encoded.
std::vector<PlanEntryOutcome> ThreeOutcomes() {
    PlanEntryOutcome finished;
    finished.name = "Low & <fast>";
    finished.options = {
        {"Mode", "VGA", 0}, {"Quality", "1", 3}, {"Note", "say \"hi\", then, bye", 4}};
    finished.state = EntryState::Finished;
    finished.reportPath = "C:\\Bench\\result_1.htm";
    // As the expectations show, each score lists the resolution, counted runs, mean, median,
    // standard deviation, lowest and highest average.
    finished.scores = {{"1024 \xD7 768", 3, 45.25, 45.5, 0.75, 44.5, 46},
                       {"800 \xD7 600", 1, 70, 70, 0, 70, 70}};

    PlanEntryOutcome failed;
    failed.name = "High";
    // AALevel first appears here, so it becomes the last option column, after Note.
    failed.options = {{"Mode", "VGA", 0}, {"Quality", "3", 7}, {"AALevel", "2", 8}};
    failed.state = EntryState::Failed;
    failed.reason = "Benchmark aborted!\r\nThe demo log holds <no> valid score.";

    PlanEntryOutcome moved;
    moved.name = "CPU";
    moved.options = {{"Mode", "CPU", 0}};
    moved.state = EntryState::Finished;
    moved.reportPath = "D:\\Other results\\r\xE9sultat #1.htm";
    // The mean 25.1267 is written whole in the CSV but as 25.13 on the page.
    moved.scores = {{"1024 \xD7 768", 2, 25.1267, 25.1267, 1.5, 24, 26.25}};
    return {finished, failed, moved};
}

TEST(SummaryCsv, IsOneQuotedUtf8RowPerEntryWithTheMeanMedianAndSpreadOfEachResolution) {
    std::vector<PlanEntryOutcome> outcomes = ThreeOutcomes();
    // An entry with no state, options or scores is reported as Not run, with all its other cells
    // empty.
    PlanEntryOutcome notRun;
    notRun.name = "Last";
    outcomes.push_back(notRun);
    // "\xC3\x97" is the multiplication sign and "\xC3\xA9" the e with its accent, in UTF-8.
    const std::string big = "1024 \xC3\x97 768";
    const std::string small = "800 \xC3\x97 600";
    std::string head = "Entry,Result,Reason,Mode,Quality,Note,AALevel";
    for (const std::string& size : {big, small}) {
        for (const char* which : {" mean FPS", " median FPS", " standard deviation",
                                  " lowest average FPS", " highest average FPS", " counted runs"}) {
            head += "," + size + which;
        }
    }
    // Cells are quoted only when they hold a comma, a quote or a line break, and inner quotes are
    // doubled. "<" and "&" pass unchanged, and every row ends in \r\n. An entry without some
    // resolution or option leaves those cells empty, so each row keeps the header's cell count.
    EXPECT_EQ(SummaryCsv(outcomes),
              head + ",Report\r\n" +
                  "Low & <fast>,Finished,,VGA,1,\"say \"\"hi\"\", then, bye\",,"
                  "45.25,45.5,0.75,44.5,46,3,"
                  // One counted run: no spread, not a spread of 0.
                  "70,70,,70,70,1,"
                  "C:\\Bench\\result_1.htm\r\n"
                  "High,Failed,\"Benchmark aborted!\r\nThe demo log holds <no> valid score.\","
                  "VGA,3,,2,,,,,,,,,,,,,\r\n"
                  "CPU,Finished,,CPU,,,,25.1267,25.1267,1.5,24,26.25,2,,,,,,,"
                  "D:\\Other results\\r\xC3\xA9sultat #1.htm\r\n"
                  "Last,Not run,,,,,,,,,,,,,,,,,,\r\n");
}

// An entry an earlier Framewright recorded kept no counted runs: its cells
// stay empty rather than show a first run as a mean.
TEST(SummaryCsv, LeavesAResolutionWithoutCountedRunsEmpty) {
    PlanEntryOutcome outcome;
    outcome.name = "Old";
    outcome.state = EntryState::Finished;
    outcome.reportPath = "r.htm";
    // Only the resolution name is set, so its counted runs stay zero.
    outcome.scores = {ResolutionScore{"800 \xD7 600"}};
    const std::string csv = SummaryCsv({outcome});
    // Skips the header. The resolution's six cells stay empty between Reason and Report, yet the
    // columns themselves remain.
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), "Old,Finished,,,,,,,,r.htm\r\n");
    // With no counted runs the page shows no detail line either.
    EXPECT_EQ(SummaryHtml("p", {outcome}, "").find("<small>"), std::string::npos);
}

// Entries with "Share=1" add a last column: the result's page on the hub
// (a link on the page) or where it stands in the outbox. A plan that shares
// nothing keeps its columns as they were.
TEST(SummaryCsv, AddsTheSharedColumnOnlyWhenAnEntryShares) {
    PlanEntryOutcome shared;
    shared.name = "Shared";
    shared.options = {{"Share", "1", 2}};
    shared.state = EntryState::Finished;
    shared.reportPath = "r1.htm";
    shared.shared = "http://hub.lab:8080/results/3f9c";
    PlanEntryOutcome waiting = shared;
    waiting.name = "Waiting";
    waiting.reportPath = "r2.htm";
    waiting.shared = "waiting in the outbox";
    PlanEntryOutcome plain;
    plain.name = "Plain";
    plain.state = EntryState::Finished;
    plain.reportPath = "r3.htm";

    // Share becomes an option column like any other, and Plain, which shares nothing, gets empty
    // cells in both new columns.
    EXPECT_EQ(SummaryCsv({shared, waiting, plain}),
              "Entry,Result,Reason,Share,Report,Shared\r\n"
              "Shared,Finished,,1,r1.htm,http://hub.lab:8080/results/3f9c\r\n"
              "Waiting,Finished,,1,r2.htm,waiting in the outbox\r\n"
              "Plain,Finished,,,r3.htm,\r\n");
    // When no entry shares, neither the Share nor the Shared column appears.
    EXPECT_EQ(SummaryCsv({plain}), "Entry,Result,Reason,Report\r\nPlain,Finished,,r3.htm\r\n");

    const std::string page = SummaryHtml("p", {shared, waiting, plain}, "");
    EXPECT_NE(page.find("<th>Report</th><th>Shared</th></tr>"), std::string::npos);
    // A hub address becomes a link, while the outbox note is shown as plain text.
    EXPECT_NE(page.find("<td><a href=\"http://hub.lab:8080/results/3f9c\">"
                        "http://hub.lab:8080/results/3f9c</a></td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>waiting in the outbox</td></tr>"), std::string::npos);
    EXPECT_EQ(SummaryHtml("p", {plain}, "").find("Shared"), std::string::npos);
}

TEST(SummaryHtml, EscapesEveryTextAndLinksEachReport) {
    const std::string html = SummaryHtml("night <1>", ThreeOutcomes(), "C:\\Bench\\");
    const auto has = [&](const std::string& part) { return html.find(part) != std::string::npos; };
    EXPECT_TRUE(has("charset=windows-1252"));
    EXPECT_TRUE(has("<title>Benchmark plan night &lt;1&gt;</title>"));
    // The counts follow the entries' states: two finished, one failed, none not run.
    EXPECT_TRUE(has("<p>3 entries: 2 finished, 1 failed, 0 not run.</p>"));
    // Each resolution is a single column showing mean ± spread. With one counted run, as the 70.00
    // cell below shows, the ± part and the low–high range are left out and "run" stays singular.
    // 45.5 appears as 45.50.
    EXPECT_TRUE(
        has("<tr><th>Entry</th><th>Result</th><th>Mode</th><th>Quality</th><th>Note</th>"
            "<th>AALevel</th><th>1024 \xD7 768<br>mean FPS &plusmn; standard deviation</th>"
            "<th>800 \xD7 600<br>mean FPS &plusmn; standard deviation</th><th>Report</th></tr>"));
    // The report beside the summary by its name, another by a file address.
    EXPECT_TRUE(
        has("<tr><td>Low &amp; &lt;fast&gt;</td><td>Finished</td><td>VGA</td><td>1</td>"
            "<td>say &quot;hi&quot;, then, bye</td><td></td>"
            "<td>45.25 &plusmn; 0.75<br><small>median 45.50 &middot; 44.50&ndash;46.00 &middot; "
            "3 runs</small></td>"
            "<td>70.00<br><small>median 70.00 &middot; 1 run</small></td>"
            "<td><a href=\"result_1.htm\">result_1.htm</a></td></tr>"));
    EXPECT_TRUE(
        has("<td>25.13 &plusmn; 1.50<br><small>median 25.13 &middot; 24.00&ndash;26.25 "
            "&middot; 2 runs</small></td>"));
    // The reason keeps its \r\n; only the markup characters are escaped.
    EXPECT_TRUE(
        has("<td class=\"failed\">Failed: Benchmark aborted!\r\nThe demo log holds "
            "&lt;no&gt; valid score.</td>"));
    // Outside the folder the address uses forward slashes and sends the Windows-1252 byte in its
    // UTF-8 percent form, a space as %20 and "#" as %23. The link text keeps the plain name.
    EXPECT_TRUE(
        has("<a href=\"file:///D:/Other%20results/r%C3%A9sultat%20%231.htm\">r\xE9sultat "
            "#1.htm</a>"));
    // Nothing from the plan reaches the page unescaped.
    EXPECT_FALSE(has("<fast>"));
    EXPECT_FALSE(has("<no>"));
    EXPECT_FALSE(has("\"hi\""));
    // The page ends with its closing tag and \r\n, nine characters in all.
    EXPECT_EQ(html.substr(html.size() - 9), "</html>\r\n");
}

TEST(SummaryHtml, LinksReportsOnAShareAndBesideAFolderWithoutBackslash) {
    std::vector<PlanEntryOutcome> outcomes(2);
    outcomes[0].state = EntryState::Finished;
    outcomes[0].reportPath = "\\\\server\\share\\r&1.htm";
    outcomes[1].state = EntryState::Finished;
    outcomes[1].reportPath = "c:\\bench\\r 2.htm";
    const std::string html = SummaryHtml("p", outcomes, "C:\\Bench");
    EXPECT_NE(html.find("href=\"file://server/share/r%261.htm\""), std::string::npos);
    EXPECT_NE(html.find("href=\"r%202.htm\""), std::string::npos);
}

// Letters, digits and "-._~" stand in an address as they are, each range to
// both its ends; the characters beside those ranges are encoded.
TEST(SummaryHtml, KeepsTheUnreservedCharactersOfAReportsName) {
    std::vector<PlanEntryOutcome> outcomes(1);
    outcomes[0].state = EntryState::Finished;
    outcomes[0].reportPath = "C:\\Bench\\AZaz09-._~@[`{.htm";
    const std::string html = SummaryHtml("p", outcomes, "C:\\Bench\\");
    // '@' sits just below 'A', '[' just above 'Z', '`' below 'a' and '{' above 'z'. So each of
    // these is encoded, while the ends of the ranges stay as they are.
    EXPECT_NE(html.find("href=\"AZaz09-._~%40%5B%60%7B.htm\""), std::string::npos) << html;
}

// Frame rates come from the game's log as written: however long, each is
// shown whole, not dropped.
TEST(SummaryHtml, ShowsTheLongestFrameRateWhole) {
    PlanEntryOutcome entry;
    entry.name = "Huge";
    entry.options = {{"Mode", "VGA", 0}};
    entry.state = EntryState::Finished;
    const double largest = std::numeric_limits<double>::max();
    // One run with no spread, so the cell holds only the number; the check for ".00" right before
    // "<br>" confirms that no ± part follows.
    entry.scores = {{"1024 \xD7 768", 1, -largest, -largest, 0, -largest, -largest}};
    const std::string html = SummaryHtml("huge", {entry}, "C:\\Bench\\");
    // A sign, 309 digits, the point and two decimals.
    const std::size_t cell = html.find("<td>-1797693134862315708");
    ASSERT_NE(cell, std::string::npos);
    const std::size_t end = html.find("<br>", cell);
    ASSERT_NE(end, std::string::npos);
    // The found position includes "<td>", whose four characters are taken off.
    EXPECT_EQ(end - cell - 4, 313u);
    EXPECT_EQ(html.substr(end - 3, 3), ".00");
}

// Only the last extension is cut, and a dot in a folder name is not taken as one. Both slash kinds
// end the folder, and a name that starts with its only dot is kept whole.
TEST(SummaryBaseName, IsThePlansNameWithoutFolderAndExtension) {
    EXPECT_EQ(SummaryBaseName("C:\\plans\\night.ini"), "night_summary");
    EXPECT_EQ(SummaryBaseName("night.v2.ini"), "night.v2_summary");
    EXPECT_EQ(SummaryBaseName("C:\\plans.d\\night"), "night_summary");
    EXPECT_EQ(SummaryBaseName(".plan"), ".plan_summary");
    EXPECT_EQ(SummaryBaseName("plans/night.ini"), "night_summary");
}

}  // namespace
}  // namespace fw
