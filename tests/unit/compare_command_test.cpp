/*
 * Checks the /compare command from parsing to files: the words after /compare up to the next
 * switch become the files to compare, and RunCompareCommand reads them, writes a comparison page
 * and its chart, and returns an exit code with the lines to print. The fixture sets up a fake
 * machine with a settings key naming a results folder, result files in another folder and a
 * surface factory, and runs the command on files from that folder. Output goes to the stored
 * results folder, or else to a Benchmark folder under the program's folder, under a name built
 * from the fake clock's time that gets a numbered suffix when taken. Refusals must leave every
 * file as it was, and a page or chart that cannot be saved turns the exit code into FilesNotSaved.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/command_args.h"
#include "app/compare_command.h"
#include "fakes/fake_platform.h"
#include "fakes/recording_surfaces.h"
#include "results/result_file.h"
#include "settings/setting_names.h"
#include "unit/result_record_builders.h"

namespace fw {
namespace {

using testing::MakeRecord;

TEST(ParseCommandArgs, CompareTakesTheWordsUpToTheNextSwitchAsFiles) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> files;
        bool noSplash;
    };
    const Case good[] = {
        {{"/compare", "a.json", "C:\\My Results\\b.json"},
         {"a.json", "C:\\My Results\\b.json"},
         false},
        {{"-COMPARE", "a.json", "b.json", "c.json", "/nosplash"},
         {"a.json", "b.json", "c.json"},
         true},
        // How many files is the comparison's to judge (code 2), not the parser's.
        {{"/compare"}, {}, false},
        {{"/nosplash", "/compare", "a.json"}, {"a.json"}, true},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.arguments.size());
        const CommandArgsResult result = ParseCommandArgs(c.arguments);
        ASSERT_TRUE(result.args) << result.error;
        EXPECT_EQ(result.args->action, LaunchAction::Compare);
        EXPECT_EQ(result.args->compareFiles, c.files);
        EXPECT_EQ(result.args->noSplash, c.noSplash);
    }

    // Any switch after the files other than /nosplash ends the list with an error, and a word
    // before /compare is a stray argument.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"/compare", "a.json", "/run"}, "The switches /run and /compare exclude each other."},
        {{"/plan", "p.ini", "/compare", "a.json"},
         "The switches /plan and /compare exclude each other."},
        {{"/compare", "a.json", "b.json", "/cpu"}, "The switch /compare takes only result files."},
        {{"/compare", "a.json", "/compare", "b.json"}, "The switch /compare is given twice."},
        {{"a.json", "/compare"}, "Unexpected argument \"a.json\"; switches start with / or -."},
    };
    for (const auto& [arguments, message] : bad) {
        SCOPED_TRACE(message);
        const CommandArgsResult result = ParseCommandArgs(arguments);
        EXPECT_FALSE(result.args);
        EXPECT_EQ(result.error, message);
        EXPECT_EQ(result.exitCode, ExitCode::BadCommandLine);
    }
    const std::string usage = UsageText();
    for (const char* part :
         {"/compare FILE FILE...", "prints the page's path", "fewer than two files",
          "the comparison's page or chart could not be saved"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(static_cast<int>(ExitCode::FilesNotSaved), 5);
}

// A system that cannot make a drawing surface.
class NoSurfaces : public SurfaceFactory {
public:
    // Returning nullptr stands for a system that cannot make a drawing surface of any size.
    std::unique_ptr<BitmapSurface> Create(int, int) override { return nullptr; }
};

constexpr const char* kProgramFolder = "C:\\Program Files\\Brimvale\\Framewright\\";
constexpr const char* kStoredFolder = "D:\\Benchmarks\\";
constexpr const char* kElsewhere = "E:\\Shared\\";

// Result files somewhere on the machine, the settings key, and the command.
class CompareCommandTest : public ::testing::Test {
protected:
    CompareCommandTest() {
        // The stored results folder exists on the fake machine, so output goes there unless a test
        // changes the setting.
        fake.registry.AddKey(kSettingsKey);
        fake.registry.Set(kSettingsKey, setting::kResultsFolder, kStoredFolder);
        fake.files.AddFolder(kStoredFolder);
        fake.files.AddFolder(kElsewhere);
        // Two results whose runs overlap: a difference well within their noise.
        Add("a.json", MakeRecord({{"1024", {40.1, 41.3, 39.8, 40.9}}}));
        Add("b.json", MakeRecord({{"1024", {40.6, 39.9, 41.2, 40.4}}}));
        // This record's only resolution is not one the other two have, which makes a comparison
        // with it impossible.
        Add("apart.json", MakeRecord({{"800", {30, 31}}}));
    }
    void Add(const std::string& name, const ResultRecord& record) {
        fake.files.AddFile(kElsewhere + name, ResultJson(record));
    }
    CompareCommandOutcome Run(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            paths.push_back(kElsewhere + name);
        }
        // Names are turned into full paths in the folder of the result files, which is not where
        // output goes.
        return RunCompareCommand(paths, services);
    }

    testing::FakePlatform fake;
    testing::BlankSurfaceFactory surfaces;
    // One fake machine backs every service but the surfaces, so a test can swap the surface
    // factory alone, as the last test does.
    CompareCommandServices services{fake.registry, fake.files,  fake.os,
                                    fake.clock,    fake.locale, surfaces};
};

TEST_F(CompareCommandTest, WritesPageAndChartIntoTheResultsFolderAndSaysWhere) {
    const CompareCommandOutcome outcome = Run({"a.json", "b.json"});
    EXPECT_EQ(outcome.exitCode, ExitCode::Finished);
    // The page and chart share one stem; the chart's name adds chart.jpg to it.
    const std::string page = std::string(kStoredFolder) + "compare_143005__09_12_2008.htm";
    const std::string chart = std::string(kStoredFolder) + "compare_143005__09_12_2008chart.jpg";
    EXPECT_EQ(outcome.lines, (std::vector<std::string>{"Comparison: " + page, "Chart: " + chart}));
    const std::optional<std::string> text = fake.files.ReadFile(page);
    ASSERT_TRUE(text);
    // Within noise: Welch's test says so, and the page names the test.
    EXPECT_NE(text->find("<i>not significant</i> (p = "), std::string::npos);
    EXPECT_NE(text->find("Welch's t-test"), std::string::npos);
    // The page refers to the chart by its bare name, so the two must stay in the same folder.
    EXPECT_NE(text->find("<img src=\"compare_143005__09_12_2008chart.jpg\">"), std::string::npos);
    EXPECT_TRUE(fake.files.ReadFile(chart));
    // A comparison changes no setting.
    EXPECT_TRUE(fake.registry.writes.empty());
}

TEST_F(CompareCommandTest, ASecondComparisonInTheSameSecondKeepsTheFirst) {
    const std::string stem = std::string(kStoredFolder) + "compare_143005__09_12_2008";
    // The user's own file under the chart's name only: the name is taken too.
    fake.files.AddFile(stem + "_2chart.jpg", "mine");
    ASSERT_EQ(Run({"a.json", "b.json"}).exitCode, ExitCode::Finished);
    const std::optional<std::string> first = fake.files.ReadFile(stem + ".htm");
    ASSERT_TRUE(first);

    const CompareCommandOutcome second = Run({"b.json", "a.json"});
    EXPECT_EQ(second.exitCode, ExitCode::Finished);
    EXPECT_EQ(second.lines, (std::vector<std::string>{"Comparison: " + stem + "_3.htm",
                                                      "Chart: " + stem + "_3chart.jpg"}));
    // The first comparison's page and the user's file are left untouched, so a taken name is never
    // written over.
    EXPECT_EQ(fake.files.ReadFile(stem + ".htm"), first);
    EXPECT_EQ(fake.files.ReadFile(stem + "_2chart.jpg"), "mine");
    const std::optional<std::string> page = fake.files.ReadFile(stem + "_3.htm");
    ASSERT_TRUE(page);
    EXPECT_NE(page->find("<img src=\"compare_143005__09_12_2008_3chart.jpg\">"), std::string::npos);
}

TEST_F(CompareCommandTest, WithoutAStoredFolderTheProgramsBenchmarkFolderIsUsed) {
    // An empty stored folder and one that does not exist both make the command use the program's
    // folder.
    for (const char* stored : {"", "Z:\\gone\\"}) {
        SCOPED_TRACE(stored);
        fake.registry.Set(kSettingsKey, setting::kResultsFolder, stored);
        const CompareCommandOutcome outcome = Run({"a.json", "b.json"});
        EXPECT_EQ(outcome.exitCode, ExitCode::Finished);
        const std::string page =
            std::string(kProgramFolder) + "Benchmark\\compare_143005__09_12_2008.htm";
        ASSERT_FALSE(outcome.lines.empty());
        EXPECT_EQ(outcome.lines[0], "Comparison: " + page);
        EXPECT_TRUE(fake.files.ReadFile(page));
        // The next case writes under the same name afresh.
        fake.files.RemoveFile(page);
        fake.files.RemoveFile(std::string(kProgramFolder) +
                              "Benchmark\\compare_143005__09_12_2008chart.jpg");
    }
    fake.registry.RemoveKey(kSettingsKey);
    // With the settings key gone the same fallback applies.
    EXPECT_EQ(CommandResultsFolder(services), std::string(kProgramFolder) + "Benchmark\\");
}

TEST_F(CompareCommandTest, RefusesBeforeWritingAnything) {
    // Only the first part of a result file, so reading it stops early.
    fake.files.AddFile(std::string(kElsewhere) + "cut.json", "{\"format\": \"framewright-res");
    struct Case {
        std::vector<std::string> names;
        std::string line;
    };
    const std::string where = kElsewhere;
    // Checks run in this order: at least two files, each file readable and whole, then at least
    // one shared resolution.
    const Case cases[] = {
        {{}, "Refused: Choose two or more results to compare."},
        {{"a.json"}, "Refused: Choose two or more results to compare."},
        {{"a.json", "missing.json"},
         "Refused: The result file " + where + "missing.json cannot be read."},
        {{"a.json", "b.json", "cut.json"},
         "Refused: The result file " + where + "cut.json cannot be read: it is cut short."},
        {{"a.json", "apart.json"},
         "Refused: The results share no resolution, so there is nothing to compare."},
    };
    const auto before = fake.files.Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CompareCommandOutcome outcome = Run(c.names);
        EXPECT_EQ(outcome.exitCode, ExitCode::Refused);
        EXPECT_EQ(outcome.lines, std::vector<std::string>{c.line});
    }
    // The whole file system is unchanged after all the refusals, so no refusal writes anything
    // first.
    EXPECT_EQ(fake.files.Snapshot(), before);
}

TEST_F(CompareCommandTest, APageOrChartThatCannotBeSavedIsNoSuccess) {
    // In a folder that cannot be written the chart is reported first and the page second, each
    // with the path it would have had.
    fake.files.MakeReadOnly(kStoredFolder);
    const CompareCommandOutcome outcome = Run({"a.json", "b.json"});
    EXPECT_EQ(outcome.exitCode, ExitCode::FilesNotSaved);
    const std::string stem = std::string(kStoredFolder) + "compare_143005__09_12_2008";
    EXPECT_EQ(outcome.lines,
              (std::vector<std::string>{
                  "The comparison chart could not be saved to " + stem + "chart.jpg.",
                  "The comparison could not be saved to " + stem + ".htm."}));

    // A chart the system cannot draw leaves a page without it: still no success.
    NoSurfaces noSurfaces;
    CompareCommandServices withoutChart{fake.registry, fake.files,  fake.os,
                                        fake.clock,    fake.locale, noSurfaces};
    fake.files.AddFolder("F:\\Writable\\");
    fake.registry.Set(kSettingsKey, setting::kResultsFolder, "F:\\Writable\\");
    const CompareCommandOutcome pageOnly = RunCompareCommand(
        {std::string(kElsewhere) + "a.json", std::string(kElsewhere) + "b.json"}, withoutChart);
    // The page was saved, and its path is still printed, but without its chart the run does not
    // count as finished.
    EXPECT_EQ(pageOnly.exitCode, ExitCode::FilesNotSaved);
    ASSERT_FALSE(pageOnly.lines.empty());
    EXPECT_EQ(pageOnly.lines[0], "Comparison: F:\\Writable\\compare_143005__09_12_2008.htm");
}

}  // namespace
}  // namespace fw
