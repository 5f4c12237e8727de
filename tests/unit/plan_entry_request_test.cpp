// A plan entry that names no value runs exactly what the window would run
// with the stored options; the values it names change only their own part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "app/plan_entry_request.h"
#include "bench/option_catalogue.h"
#include "fakes/form_fixture.h"
#include "run/plan/stored_run_values.h"

namespace fw::testing {
namespace {

// One stored-options scenario. The name becomes the test's suffix. The mode picks the entry's mode
// and the button the window presses. The settings are written into the fake settings before the
// window starts.
struct StoredCase {
    const char* name;
    BenchMode mode;
    std::map<std::string, std::string> settings;
};

// Joins FormFixture's fake environment (files, settings and the started window) with one
// StoredCase parameter, so each instantiation below runs the same comparison over different stored
// options.
class EntryRequestTest : public FormFixture, public ::testing::WithParamInterface<StoredCase> {};

// Both requests come from one started window. The plan's request is read from the store before any
// button is clicked, so the click cannot change what the plan path reads.
TEST_P(EntryRequestTest, AnEmptyEntryRunsWhatTheWindowRuns) {
    const StoredCase& c = GetParam();
    // The config file, demo file and results folder exist so that cases naming Demoname,
    // ConfigFile or ResultPath point at things the fake file system can find.
    fake.files.AddFile("C:\\cfg\\my.cfg", "r_a = 1\r\nr_b = 2\r\n");
    fake.files.AddFile("C:\\demos\\mine.tmd", "demo");
    fake.files.AddFolder("C:\\results");
    // Settings are written before Start so that the window's start-up reads them, exactly as it
    // would read options saved by an earlier session.
    for (const auto& [name, value] : c.settings) {
        Setting(name, value);
    }
    TForm1& window = Start();
    PlanEntry entry;
    entry.mode = c.mode;
    // The store is opened before ReadStoredRunValues reads it. The plan path takes its values from
    // the store, never from the window's controls.
    window.Store.Open();
    // The entry carries only a mode and no values, so everything in this request must come from
    // the stored values and the window's context.
    const RunRequest fromPlan =
        PlanEntryRequest(ReadStoredRunValues(window.Store), entry, EntryContextOf(window));
    // Clicking the button that matches the mode puts the window on the same bench side the entry
    // names before its request is built.
    if (c.mode == BenchMode::Cpu) {
        window.CPUButtonClick();
    } else {
        window.VGAButtonClick();
    }
    RunRequest fromWindow = window.BuildRunRequest();
    // A request built for a plan entry leaves openResults false, as the second test checks. The
    // window's flag is cleared so the rest of the two requests can be compared as a whole.
    fromWindow.openResults = false;
    EXPECT_EQ(fromPlan, fromWindow);
}

// Five stored scenarios. "Empty" has no stored settings at all, and "Processor" is the only one in
// Cpu mode. The naming lambda makes test names such as
// Stored/EntryRequestTest.AnEmptyEntryRunsWhatTheWindowRuns/Typical.
INSTANTIATE_TEST_SUITE_P(Stored, EntryRequestTest,
                         ::testing::Values(StoredCase{"Empty", BenchMode::Vga, {}},
                                           StoredCase{"Typical",
                                                      BenchMode::Vga,
                                                      {{"1024", "1"},
                                                       {"hdw2", "1"},
                                                       {"Quality", "4"},
                                                       {"AFLevel", "3"},
                                                       {"AALevel", "2"},
                                                       {"Renderer", "2"},
                                                       {"RunNumber", "3"},
                                                       {"SkipFirstRun", "1"},
                                                       {"Demo", "2"},
                                                       {"ScreenShot", "1"},
                                                       {"Frame", "850"},
                                                       {"MultiGPU", "1"},
                                                       {"Boost", "1"},
                                                       {"Re", "1"},
                                                       {"Note", "quiet evening"}}},
                                           StoredCase{"MissingModeAndCustomSize",
                                                      BenchMode::Vga,
                                                      {{"2048", "1"},
                                                       {"800", "1"},
                                                       {"CusRes", "1"},
                                                       {"CusW", "1920"},
                                                       {"CusH", "1080"},
                                                       {"RunNumber", "1"},
                                                       {"SkipFirstRun", "1"},
                                                       {"Demo", "1"}}},
                                           StoredCase{"CustomDemoAndConfig",
                                                      BenchMode::Vga,
                                                      {{"1280", "1"},
                                                       {"Demo", "3"},
                                                       {"Demoname", "C:\\demos\\mine.tmd"},
                                                       {"ScreenShot", "1"},
                                                       {"UseCustom", "1"},
                                                       {"ConfigFile", "C:\\cfg\\my.cfg"},
                                                       {"ResultPath", "C:\\results\\"}}},
                                           StoredCase{"Processor",
                                                      BenchMode::Cpu,
                                                      {{"1024", "1"},
                                                       {"Quality", "2"},
                                                       {"DemoCPU", "2"},
                                                       {"RunNumberCPU", "4"},
                                                       {"Demo", "2"},
                                                       {"AALevel", "9"},
                                                       {"Renderer", "2"}}}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, and every case name here uses letters alone.
                             return info.param.name;
                         });

// Builds a request with no window at all. ApplyPlanEntry lays the entry's values over the stored
// ones, and the context supplies the display modes and a folder check that accepts any path.
TEST(PlanEntryRequestTest, TheEntrysValuesChangeOnlyTheirPart) {
    // ResultPath is stored without a trailing backslash so the check on resultsFolder below can
    // see one being added.
    SettingsValues stored{{"1024", "1"},
                          {"Quality", "2"},
                          {"Demo", "1"},
                          {"RunNumber", "1"},
                          {"ResultPath", "C:\\results"}};
    PlanEntry entry;
    entry.mode = BenchMode::Vga;
    // The entry overrides Quality and RunNumber and adds the 1280 row. The 1024 row, Demo and
    // ResultPath stay as stored.
    entry.values = {{"Quality", "4", 2}, {"RunNumber", "3", 3}, {"1280", "1", 4}};
    EntryRequestContext context;
    // The context offers exactly the two modes the request's rows need: rows[1] (1024) and rows[2]
    // (1280) are set only because the display lists them.
    context.displayModes = {"1024 x 768", "1280 x 1024"};
    context.folderExists = [](const std::string&) { return true; };
    const RunRequest request = PlanEntryRequest(ApplyPlanEntry(stored, entry), entry, context);
    // One entry value sets both fields: Quality 4 reaches qualityLevel and markedQuality alike.
    EXPECT_EQ(request.qualityLevel, 4);
    EXPECT_EQ(request.markedQuality, 4);
    EXPECT_EQ(request.runsVga, 3);
    EXPECT_TRUE(request.skipFirst) << "more than one run skips the first, as the window does";
    EXPECT_TRUE(request.rows[1]);
    EXPECT_TRUE(request.rows[2]);
    // The stored Demo number is one above the list index the request holds: Demo 1 gives demoItem
    // 0.
    EXPECT_EQ(request.demoItem, 0);
    // The stored "C:\results" comes back as "C:\results\", so a folder always ends in a backslash
    // in the request.
    EXPECT_EQ(request.resultsFolder, "C:\\results\\");
    EXPECT_FALSE(request.openResults);
}

// The run of an entry takes the stored custom size only when the display
// offers it by its numbers, as the plan's check decided.
TEST(PlanEntryRequestTest, CustomSizeAndRowsAreOfferedOnlyAsWholeNumbers) {
    // One stored custom size and whether the request should carry it.
    struct Case {
        const char* width;
        const char* height;
        bool custom;
    };
    // Only the first pair is offered. Each refused number is a piece of an offered one: "24" ends
    // "1024", "76" begins "768" and "102" begins "1024". A match on text pieces would accept them
    // wrongly, and zero or an empty height is refused outright.
    const Case cases[] = {
        {"1024", "768", true}, {"24", "768", false}, {"1024", "76", false},
        {"102", "76", false},  {"0", "768", false},  {"1024", "", false},
    };
    EntryRequestContext context;
    // "1800 x 600" ends with the text "800 x 600", so the 800 row would be offered wrongly if a
    // mode were matched by how its text ends.
    context.displayModes = {"1800 x 600", "1024 x 768"};
    context.folderExists = [](const std::string&) { return true; };
    PlanEntry entry;
    entry.mode = BenchMode::Vga;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        // The 800 and 1024 rows are stored together with the custom size. Only the 1024 row and,
        // in the first case, the custom size find a matching mode.
        const SettingsValues stored{{"800", "1"},    {"1024", "1"},     {"Demo", "1"},
                                    {"CusRes", "1"}, {"CusW", c.width}, {"CusH", c.height}};
        const RunRequest request = PlanEntryRequest(ApplyPlanEntry(stored, entry), entry, context);
        EXPECT_EQ(request.customSize, c.custom);
        // When the size is refused, customWidth is empty rather than carrying the stored text.
        EXPECT_EQ(request.customWidth, c.custom ? c.width : "");
        EXPECT_FALSE(request.rows[0]) << "1800 x 600 is no 800 x 600";
        EXPECT_TRUE(request.rows[1]);
    }
}

// Every stored setting, alone (with what it needs beside it), reaches the same
// request through the window and through a plan entry, and changes it.
struct SettingCase {
    const char* setting;
    const char* value;
    // Picks the entry's mode and the button BothRoads presses. The CPU settings only matter on the
    // Cpu side.
    BenchMode mode;
    std::map<std::string, std::string> beside;  // what the setting needs to matter
    bool vista = false;                         // DirectX 10 runs on Vista only
    // The window's start-up stores it from "RunNumber": its own value
    // changes nothing.
    bool follows = false;
};

// One case per stored setting. The last test in this file fails for any catalogue setting missing
// here, so a new catalogue setting needs a case. Beside-values make a setting matter: Frame, for
// example, needs Demo 1 and ScreenShot 1 with it.
const SettingCase kSettingCases[] = {
    {"800", "1", BenchMode::Vga, {}},
    {"1024", "1", BenchMode::Vga, {}},
    {"1280", "1", BenchMode::Vga, {}},
    {"1600", "1", BenchMode::Vga, {}},
    {"2048", "1", BenchMode::Vga, {}},
    {"hdw1", "1", BenchMode::Vga, {}},
    {"hdw2", "1", BenchMode::Vga, {}},
    {"hdw3", "1", BenchMode::Vga, {}},
    {"CusRes", "1", BenchMode::Vga, {{"CusW", "1920"}, {"CusH", "1080"}}},
    {"CusW", "1280", BenchMode::Vga, {{"CusH", "1024"}, {"CusRes", "1"}}},
    {"CusH", "1024", BenchMode::Vga, {{"CusW", "1280"}, {"CusRes", "1"}}},
    {"Quality", "3", BenchMode::Vga, {}},
    {"AFLevel", "4", BenchMode::Vga, {}},
    {"AALevel", "5", BenchMode::Vga, {}},
    {"Renderer", "2", BenchMode::Vga, {}, true},
    {"Demo", "2", BenchMode::Vga, {}},
    {"DemoCPU", "2", BenchMode::Cpu, {}},
    {"Demoname", "C:\\demos\\mine.tmd", BenchMode::Vga, {{"Demo", "3"}}},
    {"RunNumber", "4", BenchMode::Vga, {}},
    {"RunNumberCPU", "3", BenchMode::Cpu, {}},
    {"SkipFirstRun", "1", BenchMode::Vga, {{"RunNumber", "2"}}, false, true},
    {"MultiGPU", "1", BenchMode::Vga, {}},
    {"Boost", "1", BenchMode::Vga, {}},
    {"Re", "1", BenchMode::Vga, {}},
    {"ScreenShot", "1", BenchMode::Vga, {{"Demo", "1"}}},
    {"Frame", "700", BenchMode::Vga, {{"Demo", "1"}, {"ScreenShot", "1"}}},
    {"Note", "quiet evening", BenchMode::Vga, {}},
    {"UseCustom", "1", BenchMode::Vga, {{"ConfigFile", "C:\\cfg\\my.cfg"}}},
    {"ConfigFile", "C:\\cfg\\my.cfg", BenchMode::Vga, {}},
    {"ResultPath", "C:\\results\\", BenchMode::Vga, {}},
};

// Parameterized by SettingCase for the comparison test. The TEST_F tests below share its fixture
// and BothRoads helper without calling GetParam.
class EverySettingTest : public FormFixture, public ::testing::WithParamInterface<SettingCase> {
protected:
    // The two requests built from one start: one from the window's controls and one from a plan
    // entry over the same store.
    struct Roads {
        RunRequest window;
        RunRequest plan;
    };

    // Follows the first test's order: the plan request is read from the store before the mode
    // button is clicked. The window's openResults is cleared so the two requests can be compared
    // whole.
    Roads BothRoads(BenchMode mode) {
        TForm1& window = Start();
        PlanEntry entry;
        entry.mode = mode;
        window.Store.Open();
        Roads roads;
        roads.plan =
            PlanEntryRequest(ReadStoredRunValues(window.Store), entry, EntryContextOf(window));
        if (mode == BenchMode::Cpu) {
            window.CPUButtonClick();
        } else {
            window.VGAButtonClick();
        }
        roads.window = window.BuildRunRequest();
        roads.window.openResults = false;
        return roads;
    }
};

TEST_P(EverySettingTest, ReachesTheSameRequestByBothRoads) {
    const SettingCase& c = GetParam();
    // The fake display gains a 2048 x 1536 mode so the 2048 row has a mode that can offer it.
    fake.displayModes.modes.push_back({2048, 1536});
    if (c.vista) {
        // Major version 6 is the only one that lets the Renderer case ask for DirectX 10, as
        // DirectX10OnlyOnMajorVersionSix shows.
        fake.os.major = 6;
    }
    fake.files.AddFile("C:\\cfg\\my.cfg", "r_a = 1\r\n");
    fake.files.AddFile("C:\\demos\\mine.tmd", "demo");
    fake.files.AddFolder("C:\\results");
    for (const auto& [name, value] : c.beside) {
        Setting(name, value);
    }
    // The first pair is taken before the setting is written and the second after it. Both roads
    // must agree each time, and the plan's request must differ between the two.
    const Roads without = BothRoads(c.mode);
    Setting(c.setting, c.value);
    const Roads with = BothRoads(c.mode);
    EXPECT_EQ(without.window, without.plan);
    EXPECT_EQ(with.window, with.plan);
    // SkipFirstRun is the one case marked follows. Start-up derives it from RunNumber, so writing
    // it alone leaves the request unchanged.
    if (!c.follows) {
        EXPECT_NE(with.plan, without.plan) << "the setting changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, EverySettingTest, ::testing::ValuesIn(kSettingCases),
                         [](const ::testing::TestParamInfo<SettingCase>& info) {
                             // gtest parameter names allow only letters, digits and underscores,
                             // so any other character is dropped. Every setting listed here passes
                             // unchanged, for example "CusW".
                             std::string name;
                             for (char c : std::string(info.param.setting)) {
                                 // The cast to unsigned char keeps std::isalnum defined for bytes
                                 // above 127.
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

// The request carries the captions of the chosen filtering and
// anti-aliasing items and the chosen map, first and last items included:
// the report and the result file show them as they are.
TEST_F(EverySettingTest, CarriesTheCaptionsOfEveryChosenItemAndMap) {
    // For each combo box, every index in turn must put that item's caption into the request, and
    // no selection (-1) must give an empty text.
    TForm1& window = Start();
    window.VGAButtonClick();
    // Box pairs a window combo box with a pointer to the RunRequest member that should carry its
    // caption, so one loop checks all three boxes.
    struct Box {
        const char* name;
        ComboBox& box;
        std::string RunRequest::*text;
    };
    for (const Box& b : {Box{"AABox", window.AABox, &RunRequest::aaText},
                         Box{"AFBox", window.AFBox, &RunRequest::afText},
                         Box{"mapnamebox", window.mapnamebox, &RunRequest::levelName}}) {
        // An empty item list would let the inner loop pass without a single check, so the test
        // stops there instead.
        ASSERT_FALSE(b.box.Items().empty()) << b.name;
        for (int item = 0; item < static_cast<int>(b.box.Items().size()); ++item) {
            b.box.SetItemIndex(item);
            EXPECT_EQ(window.BuildRunRequest().*b.text, b.box.Items()[item]) << b.name << item;
        }
        b.box.SetItemIndex(-1);
        EXPECT_EQ(window.BuildRunRequest().*b.text, "") << b.name;
    }
}

// DirectX 10 is asked for only on Windows Vista and 7 (major version 6), by
// the window and by a plan alike.
TEST_F(EverySettingTest, DirectX10OnlyOnMajorVersionSix) {
    for (const auto& [major, switchText] :
         {std::pair{5, "-DX9"}, std::pair{6, "-DX10"}, std::pair{10, "-DX9"}}) {
        SCOPED_TRACE(major);
        // Asked for each time: a start on another system stores what it runs.
        Setting("Renderer", "2");
        fake.os.major = major;
        const Roads roads = BothRoads(BenchMode::Vga);
        EXPECT_EQ(roads.window.rendererSwitch, switchText);
        EXPECT_EQ(roads.plan.rendererSwitch, switchText);
    }
}

// Walks the option catalogue and demands a case for each row that names a stored setting. Rows
// with an empty setting store nothing and are skipped.
TEST(EverySettingCases, NameEveryStoredSettingOfTheCatalogue) {
    for (const OptionRow& row : OptionCatalogue()) {
        if (row.setting.empty()) {
            continue;
        }
        // Names are compared as text, so a case must spell the setting exactly as the catalogue
        // does.
        const bool named =
            std::any_of(std::begin(kSettingCases), std::end(kSettingCases),
                        [&](const SettingCase& c) { return c.setting == row.setting; });
        EXPECT_TRUE(named) << row.setting << " has no case";
    }
}

}  // namespace
}  // namespace fw::testing
