/*
 * Drives the compare window over a fake file system and shell. The fixture writes JSON result
 * files into one folder, FormActivate lists them, the tests tick lines with SetLineChecked, and
 * CompareButtonClick writes an HTML page and a JPEG chart into that folder, opens the page and
 * reports in MessageLabel. The expected page and chart paths share one timestamp stem, which the
 * fake platform must supply. Failure cases check the message text and that no file was written and
 * nothing was opened.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/form_compare.h"
#include "fakes/fake_platform.h"
#include "fakes/recording_surfaces.h"
#include "results/comparison.h"
#include "results/result_file.h"
#include "unit/result_record_builders.h"

namespace fw {
namespace {

using testing::MakeRecord;

constexpr const char* kFolder = "C:\\Results\\";
constexpr const char* kPage = "C:\\Results\\compare_143005__09_12_2008.htm";
constexpr const char* kChart = "C:\\Results\\compare_143005__09_12_2008chart.jpg";

// A results folder with the compare window over it.
class CompareFormTest : public ::testing::Test {
protected:
    // The folder must exist before any file is added to it or the form lists it.
    CompareFormTest() { fake.files.AddFolder(kFolder); }

    // A saved result of a run started at hh:mm of 9 December 2008.
    void AddResult(int hour, int minute, ResultRecord record) {
        char stamp[32];
        // The stamp has the same form as the one in FileName, so a record's timestamp and its file
        // name agree.
        std::snprintf(stamp, sizeof stamp, "%02d%02d00__09_12_2008", hour, minute);
        record.timestamp = stamp;
        record.started = DateTime{2008, 12, 9, hour, minute, 0};
        // The file is written as real result JSON, so the form reads it the same way as a saved
        // run.
        fake.files.AddFile(std::string(kFolder) + FileName(hour, minute), ResultJson(record));
    }
    static std::string FileName(int hour, int minute) {
        char name[64];
        std::snprintf(name, sizeof name, "result_%02d%02d00__09_12_2008.json", hour, minute);
        return name;
    }
    // Ticks every listed line whose file name is in names, comparing each line with each name;
    // names with no line are ignored and lines already ticked stay ticked.
    void Tick(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < form.ResultList.size(); ++i) {
            for (const std::string& name : names) {
                if (form.ResultList[i].entry.fileName == name) {
                    form.SetLineChecked(static_cast<int>(i), true);
                }
            }
        }
    }

    testing::FakePlatform fake;
    Platform platform = fake.Bundle();
    testing::BlankSurfaceFactory surfaces;
    // The form gets the results folder from this callback rather than from settings.
    CompareForm form{platform, surfaces, [] { return std::string(kFolder); }};
};

TEST_F(CompareFormTest, ListsResultFilesNewestFirstAndShowsDamagedOnesByName) {
    AddResult(10, 0, MakeRecord({{"800", {30, 31}}}));
    AddResult(12, 0, MakeRecord({{"1024", {40, 41}}}, "Radeon HD 4870 - 512 MB"));
    // A JSON file cut short is still listed, as a damaged entry, so three lines come out of five
    // files.
    fake.files.AddFile(std::string(kFolder) + FileName(11, 0), "{\"format\": \"framewright-res");
    // An HTML page and a text file are not result files and must not be listed.
    fake.files.AddFile(std::string(kFolder) + "result_120000__09_12_2008.htm", "<html>");
    fake.files.AddFile(std::string(kFolder) + "notes.txt", "x");
    int syncs = 0;
    form.OnViewSync = [&] { ++syncs; };

    form.FormActivate();

    ASSERT_EQ(form.ResultList.size(), 3u);
    EXPECT_EQ(form.ResultList[0].entry.fileName, FileName(12, 0));
    EXPECT_EQ(form.ResultList[1].entry.fileName, FileName(11, 0));
    EXPECT_EQ(form.ResultList[2].entry.fileName, FileName(10, 0));
    // Column 1 holds the benchmark name and column 5 the card name read from the record.
    const auto newest = ResultLineColumns(form.ResultList[0].entry);
    EXPECT_EQ(newest[1], "VGA benchmark");
    EXPECT_EQ(newest[5], "Radeon HD 4870 - 512 MB");
    const auto damaged = ResultLineColumns(form.ResultList[1].entry);
    EXPECT_EQ(damaged[0], FileName(11, 0));
    // For a damaged entry column 0 is the file name and column 1 is a message naming the file.
    EXPECT_NE(damaged[1].find(FileName(11, 0)), std::string::npos) << damaged[1];
    // Listing the folder syncs the view once, however many files it holds.
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(form.MessageLabel.Caption().empty());
}

TEST_F(CompareFormTest, AnEmptyFolderSaysSo) {
    form.FormActivate();
    EXPECT_TRUE(form.ResultList.empty());
    // An empty folder leaves the list empty and puts a message naming the folder in the label.
    EXPECT_NE(form.MessageLabel.Caption().find(kFolder), std::string::npos)
        << form.MessageLabel.Caption();
}

TEST_F(CompareFormTest, ComparingWritesThePageAndItsChartAndOpensThePage) {
    AddResult(10, 0, MakeRecord({{"800", {30, 31}}, {"1024", {20, 21}}}));
    AddResult(12, 0, MakeRecord({{"1024", {40, 41}}}, "Radeon HD 4870 - 512 MB"));
    AddResult(13, 0, MakeRecord({{"1024", {50, 51}}}));
    form.FormActivate();
    // The 13:00 result is listed but not ticked, so it must not appear on the page.
    Tick({FileName(10, 0), FileName(12, 0)});

    form.CompareButtonClick();

    const auto page = fake.files.ReadFile(kPage);
    ASSERT_TRUE(page);
    // The page names the chart by its bare file name, next to the page in the same folder.
    EXPECT_NE(page->find("compare_143005__09_12_2008chart.jpg"), std::string::npos);
    // The newer result comes first in the list and so is the reference.
    EXPECT_LT(page->find("result_120000__09_12_2008.htm"),
              page->find("result_100000__09_12_2008.htm"));
    EXPECT_EQ(page->find("result_130000__09_12_2008.htm"), std::string::npos);
    EXPECT_NE(page->find("Radeon HD 4870"), std::string::npos);
    const auto chart = fake.files.ReadFile(kChart);
    ASSERT_TRUE(chart);
    // A JPEG file starts with the bytes FF D8.
    EXPECT_EQ(chart->substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(fake.shell.opened, std::vector<std::string>{kPage});
    EXPECT_EQ(form.ComparisonPath, kPage);
    EXPECT_EQ(form.MessageLabel.Caption(), std::string(kComparisonWrittenPrefix) + kPage);
}

// Every way of ticking that leaves nothing to compare: a message, no file, nothing opened.
TEST_F(CompareFormTest, NothingToCompareGivesTheWindowsMessage) {
    AddResult(10, 0, MakeRecord({{"800", {30, 31}}}));
    AddResult(11, 0, MakeRecord({{"1024", {40, 41}}}));
    AddResult(12, 0, MakeRecord({{"1024", {40, 41}}}));
    // A file that is not JSON and one with a format version the reader rejects both count as
    // damaged and cannot be compared.
    fake.files.AddFile(std::string(kFolder) + FileName(13, 0), "not json at all");
    fake.files.AddFile(std::string(kFolder) + FileName(14, 0),
                       R"({"format": "framewright-result", "format_version": 999})");
    struct Case {
        const char* name;
        std::vector<std::string> ticked;
        std::string_view expected;
        std::vector<std::string> named;  // files the message must name
    };
    // Each case needs at least two readable results; the last has two, but their resolutions
    // ("800" and "1024") share none.
    const Case cases[] = {
        {"none", {}, kTooFewResultsMessage, {}},
        {"one", {FileName(11, 0)}, kTooFewResultsMessage, {}},
        {"one and a damaged file",
         {FileName(11, 0), FileName(13, 0)},
         kTooFewResultsMessage,
         {FileName(13, 0)}},
        {"one and a newer version",
         {FileName(11, 0), FileName(14, 0)},
         kTooFewResultsMessage,
         {FileName(14, 0)}},
        {"no shared resolution",
         {FileName(10, 0), FileName(11, 0)},
         kNoSharedResolutionMessage,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is listed again before each case ticks its lines.
        form.FormActivate();
        Tick(c.ticked);
        form.CompareButtonClick();
        EXPECT_NE(form.MessageLabel.Caption().find(c.expected), std::string::npos)
            << form.MessageLabel.Caption();
        for (const std::string& name : c.named) {
            EXPECT_NE(form.MessageLabel.Caption().find(name), std::string::npos)
                << form.MessageLabel.Caption();
        }
        // No failure may leave a page or chart behind or open anything.
        EXPECT_FALSE(fake.files.FileExists(kPage));
        EXPECT_FALSE(fake.files.FileExists(kChart));
        EXPECT_TRUE(fake.shell.opened.empty());
    }
}

TEST_F(CompareFormTest, AFileDamagedAfterListingIsNamedAndLeftOut) {
    AddResult(10, 0, MakeRecord({{"1024", {30, 31}}}));
    AddResult(11, 0, MakeRecord({{"1024", {40, 41}}}));
    AddResult(12, 0, MakeRecord({{"1024", {50, 51}}}));
    form.FormActivate();
    Tick({FileName(10, 0), FileName(11, 0), FileName(12, 0)});
    // Cut short after the list was made.
    const std::string cut = ResultJson(MakeRecord({{"1024", {40, 41}}}));
    // The file is cut short after listing, so the form finds the damage only when it reads the
    // ticked files to compare.
    fake.files.WriteFileAtomic(std::string(kFolder) + FileName(11, 0),
                               cut.substr(0, cut.size() / 2));

    form.CompareButtonClick();

    // The damaged file is named and the comparison still goes ahead with the other two, whose page
    // path is also in the message.
    EXPECT_NE(form.MessageLabel.Caption().find(FileName(11, 0)), std::string::npos)
        << form.MessageLabel.Caption();
    EXPECT_NE(form.MessageLabel.Caption().find(kPage), std::string::npos)
        << form.MessageLabel.Caption();
    const auto page = fake.files.ReadFile(kPage);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->find("result_110000__09_12_2008.htm"), std::string::npos);
    EXPECT_NE(page->find("result_100000__09_12_2008.htm"), std::string::npos);
    EXPECT_EQ(fake.shell.opened.size(), 1u);
}

// A chart that could not be saved is not named on the page, which would show
// a broken picture; the page itself is still written and opened.
TEST_F(CompareFormTest, APageWhoseChartCannotBeSavedShowsNoChart) {
    AddResult(10, 0, MakeRecord({{"1024", {30, 31}}}));
    AddResult(11, 0, MakeRecord({{"1024", {40, 41}}}));
    form.FormActivate();
    Tick({FileName(10, 0), FileName(11, 0)});
    // A folder with the chart's exact path makes saving the chart fail while the page can still be
    // written.
    fake.files.AddFolder(kChart);  // the chart's name is taken by a folder

    form.CompareButtonClick();

    const auto page = fake.files.ReadFile(kPage);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->find("chart.jpg"), std::string::npos);
    EXPECT_NE(page->find("result_110000__09_12_2008.htm"), std::string::npos);
    EXPECT_NE(form.MessageLabel.Caption().find("The comparison chart could not be saved to " +
                                               std::string(kChart)),
              std::string::npos)
        << form.MessageLabel.Caption();
    EXPECT_EQ(fake.shell.opened, std::vector<std::string>{kPage});
    EXPECT_EQ(form.ComparisonPath, kPage);
}

TEST_F(CompareFormTest, APageThatCannotBeSavedIsNotOpened) {
    AddResult(10, 0, MakeRecord({{"1024", {30, 31}}}));
    AddResult(11, 0, MakeRecord({{"1024", {40, 41}}}));
    form.FormActivate();
    Tick({FileName(10, 0), FileName(11, 0)});
    // A read-only folder makes writing the page fail.
    fake.files.MakeReadOnly(kFolder);

    form.CompareButtonClick();

    EXPECT_NE(form.MessageLabel.Caption().find("could not be saved to " + std::string(kPage)),
              std::string::npos)
        << form.MessageLabel.Caption();
    EXPECT_TRUE(fake.shell.opened.empty());
    // ComparisonPath is set only when the page was saved, so it stays empty here.
    EXPECT_TRUE(form.ComparisonPath.empty());
}

}  // namespace
}  // namespace fw
