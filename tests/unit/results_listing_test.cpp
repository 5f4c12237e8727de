/*
 * Checks how result files are listed. ResultNameOrder turns a result file's name into a time key
 * that sorts as text. ListResults takes a folder's names and a reader callback, reads only the
 * names that key accepts, and returns one entry per result file, newest first, holding either the
 * texts the list shows or an error. The fixture uses a map as the folder and counts reads per
 * name, so a test can prove which files were opened. ReadResultSummary reads only what the list
 * needs, and its verdicts are checked against ReadResultJson, the full reader.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "results/result_file.h"
#include "results/result_listing.h"
#include "results/result_summary.h"
#include "unit/result_record_builders.h"

namespace fw {
namespace {

using testing::MakeRecord;

// A name shaped result_hhmmss__dd_mm_yyyy.json yields the key yyyymmddhhmmss, so comparing keys as
// plain strings orders them by time; prefix and extension match in any letter case.
TEST(ResultNameOrder, OnlyResultFileNamesCarryATime) {
    EXPECT_EQ(ResultNameOrder("result_143005__09_12_2008.json"), "20081209143005");
    EXPECT_EQ(ResultNameOrder("RESULT_143005__09_12_2008.JSON"), "20081209143005");
    // Each rejected name breaks one part of the pattern: another extension, a suffix after the
    // date, another prefix, a letter among the time digits, a single underscore, dashes in the
    // date, no pattern at all, or nothing.
    for (const char* other :
         {"result_143005__09_12_2008.htm", "result_143005__09_12_2008.csv",
          "result_143005__09_12_2008chart.jpg", "compare_143005__09_12_2008.json",
          "result_1430a5__09_12_2008.json", "result_143005_09_12_2008.json",
          "result_143005__09-12-2008.json", "notes.json", ""}) {
        EXPECT_FALSE(ResultNameOrder(other)) << other;
    }
}

class ResultListingTest : public ::testing::Test {
protected:
    // A results folder: the reader counts how often each file is read.
    ResultTextReader Reader() {
        // The lambda captures this and looks the name up when ListResults calls it, so it sees
        // whatever files holds at that moment.
        return [this](const std::string& name) -> std::optional<std::string> {
            // Counted before the lookup, so requests for names missing from files are counted too.
            ++reads[name];
            const auto it = files.find(name);
            if (it == files.end()) {
                // No value means the file cannot be read; ListResults keeps the entry and reports
                // this as its error rather than dropping it.
                return std::nullopt;
            }
            return it->second;
        };
    }

    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;
};

TEST_F(ResultListingTest, NewestFirstWithWhatTheListShows) {
    ResultRecord older = MakeRecord({{"800", {30}}, {"custom", {20}, "1366", "768"}});
    older.started = DateTime{2008, 12, 9, 14, 30, 5};
    // Built with 4 as its last argument, this record's quality shows as Very High (with tweaks);
    // cpu, built with 2, shows Medium, and older, built without one, shows High.
    ResultRecord newer = MakeRecord({{"1024", {40}}}, "Radeon \xAE - 512 MB", 4);
    newer.started = DateTime{2009, 1, 1, 12, 0, 0};
    ResultRecord cpu = MakeRecord({{"800", {50}}}, "GeForce 8800 GT - 512 MB", 2);
    cpu.options.mode = BenchMode::Cpu;
    cpu.options.modeTitle = "CPU benchmark";
    cpu.options.demoTitle = "Crytek Ice";
    cpu.started = DateTime{2008, 12, 10, 9, 0, 0};

    files["result_143005__09_12_2008.json"] = ResultJson(older);
    files["RESULT_120000__01_01_2009.JSON"] = ResultJson(newer);
    files["result_090000__10_12_2008.json"] = ResultJson(cpu);
    // These share a result's stem or the .json extension but fail the name pattern, so they must
    // be neither listed nor read.
    files["result_143005__09_12_2008.htm"] = "<html>";
    files["result_143005__09_12_2008.csv"] = "result,...";
    files["settings.json"] = "{}";
    std::vector<std::string> names;
    for (const auto& [name, text] : files) {
        names.push_back(name);
    }

    const std::vector<ResultListEntry> list = ListResults(names, Reader());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].fileName, "RESULT_120000__01_01_2009.JSON");
    // The date keeps hours and minutes and drops seconds: older started at 14:30:05 and shows
    // 14:30.
    EXPECT_EQ(list[0].date, "2009-01-01 12:00");
    EXPECT_EQ(list[0].kind, "VGA benchmark");
    EXPECT_EQ(list[0].demo, "Crytek Built-in");
    EXPECT_EQ(list[0].quality, "Very High (with tweaks)");
    EXPECT_EQ(list[0].resolutions, "1024 x 768");
    EXPECT_EQ(list[0].graphicsCard, "Radeon \xAE - 512 MB");
    EXPECT_EQ(list[0].error, "");

    EXPECT_EQ(list[1].fileName, "result_090000__10_12_2008.json");
    EXPECT_EQ(list[1].kind, "CPU benchmark");
    EXPECT_EQ(list[1].demo, "Crytek Ice");
    // The game's configuration follows the quality in a processor run too.
    EXPECT_EQ(list[1].quality, "Medium");

    EXPECT_EQ(list[2].fileName, "result_143005__09_12_2008.json");
    EXPECT_EQ(list[2].date, "2008-12-09 14:30");
    EXPECT_EQ(list[2].quality, "High");
    EXPECT_EQ(list[2].resolutions, "800 x 600, 1366 x 768");

    // Only the result files were read, each once.
    const std::map<std::string, int> expectedReads = {{"RESULT_120000__01_01_2009.JSON", 1},
                                                      {"result_090000__10_12_2008.json", 1},
                                                      {"result_143005__09_12_2008.json", 1}};
    // Comparing the whole map also proves that the .htm, .csv and settings files were never
    // requested.
    EXPECT_EQ(reads, expectedReads);
}

TEST_F(ResultListingTest, UnusableFilesStayInTheListWithTheirError) {
    const std::string good = ResultJson(MakeRecord({{"800", {30}}}));
    files["result_100000__01_01_2010.json"] = good.substr(0, good.size() / 3);
    files["result_110000__01_01_2010.json"] = good;
    // result_120000__01_01_2010.json is listed by the folder but cannot be read.
    const std::vector<std::string> names = {"result_100000__01_01_2010.json",
                                            "result_110000__01_01_2010.json",
                                            "result_120000__01_01_2010.json"};
    const std::vector<ResultListEntry> list = ListResults(names, Reader());
    ASSERT_EQ(list.size(), 3u);
    // Nothing could be read for this file, yet it comes first because its name has the latest
    // time, so the order rests on the name alone.
    EXPECT_EQ(list[0].error, "The result file result_120000__01_01_2010.json cannot be read.");
    EXPECT_EQ(list[0].date, "");
    EXPECT_EQ(list[1].error, "");
    EXPECT_EQ(list[2].error,
              "The result file result_100000__01_01_2010.json cannot be read: it is cut short.");
    EXPECT_EQ(list[2].kind, "");
}

TEST(ReadResultSummary, AgreesWithTheWholeRecordAndRejectsWhatItRejects) {
    const ResultRecord record =
        MakeRecord({{"800", {40}}, {"hdtv3", {30}}, {"custom", {20}, "1366", "768"}});
    const ResultSummaryRead read = ReadResultSummary(ResultJson(record), "r.json");
    ASSERT_TRUE(read.summary) << read.error;
    EXPECT_EQ(read.summary->sizes,
              (std::vector<std::string>{"800 x 600", "1920 x 1200", "1366 x 768"}));
    EXPECT_EQ(read.summary->qualityLevel, 3);
    EXPECT_EQ(IsoDateTime(read.summary->started), "2008-12-09T14:30:05");

    std::string newer = ResultJson(record);
    // The 19 characters replaced are the quoted key, the colon, the space and the digit, so only
    // the version number changes.
    newer.replace(newer.find("\"format_version\": 1"), 19, "\"format_version\": 7");
    const ResultSummaryRead refused = ReadResultSummary(newer, "r.json");
    EXPECT_FALSE(refused.summary);
    EXPECT_NE(refused.error.find("newer Framewright"), std::string::npos) << refused.error;
}

TEST(ReadResultSummary, StopsBeforeTheRunsButNotBeforeWhatItNeeds) {
    const std::string json = ResultJson(MakeRecord({{"800", {40}}, {"1024", {30}}}));
    // Cut inside the runs: the list still shows it; reading it whole names the fault.
    const std::string cut = json.substr(0, json.find("\"repetition\": 2"));
    EXPECT_TRUE(ReadResultSummary(cut, "r.json").summary);
    EXPECT_EQ(ReadResultJson(cut, "r.json").error,
              "The result file r.json cannot be read: it is cut short.");

    // Another writer may put the runs first: they are skipped, and the rest is read.
    const std::size_t runsAt = json.find("  \"resolutions\"");
    const std::size_t optionsAt = json.find("  \"options\"");
    ASSERT_LT(optionsAt, runsAt);
    // The slice runs from the resolutions key to the last ']' in the text, which relies on the
    // runs array being the last field written.
    const std::string resolutions = json.substr(runsAt, json.rfind(']') + 1 - runsAt);
    std::string reordered = json;
    // Erasing from two characters before the key also removes the comma and line break that
    // separated it, so the remaining JSON stays valid.
    reordered.erase(runsAt - 2, resolutions.size() + 2);  // with the comma and line break before it
    reordered.insert(optionsAt, resolutions + ",\n");
    // The full reader must accept the reordered text, so a failure below can only come from the
    // summary reader.
    ASSERT_TRUE(ReadResultJson(reordered, "r.json").record) << reordered;
    const ResultSummaryRead read = ReadResultSummary(reordered, "r.json");
    ASSERT_TRUE(read.summary) << read.error;
    EXPECT_EQ(read.summary->sizes, (std::vector<std::string>{"800 x 600", "1024 x 768"}));
    EXPECT_EQ(read.summary->demoTitle, "Crytek Built-in");

    // Cut before the fields it needs: refused as the whole reader refuses it.
    const std::string early = json.substr(0, json.find("\"system\""));
    EXPECT_EQ(ReadResultSummary(early, "r.json").error,
              "The result file r.json cannot be read: it is cut short.");
}

}  // namespace
}  // namespace fw
