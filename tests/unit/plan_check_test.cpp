/*
 * Tests the plan checker and the helpers around it. CheckPlan takes the text of an ini-style plan
 * and a PlanCheckInput: the file name, the stored settings, the display's modes, callbacks that
 * say whether a file or folder exists, whether DirectX 10 is available, and a default mode. It
 * returns problems and a plan of entries, and FormatProblem turns each problem into "file,
 * [section], line N: message". The other tests cover DisplayOffers and DisplayOffersMode,
 * ApplyPlanEntry putting an entry over stored values, ReadStoredRunValues over a fake registry,
 * and the sample plan shipped in the source tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "fakes/fake_platform.h"
#include "run/plan/plan_check.h"
#include "run/plan/plan_display_modes.h"
#include "run/plan/plan_options.h"
#include "run/plan/stored_run_values.h"

namespace fw {
namespace {

// What a 1920 x 1200 desktop offers: neither 2048 x 1536 nor 1280 x 768.
const std::vector<std::string> kDesktopModes = {"800 x 600",   "1024 x 768",  "1280 x 1024",
                                                "1600 x 1200", "1920 x 1080", "1920 x 1200",
                                                "1366 x 768"};

// A machine whose settings ask for 1024 x 768 with the built-in demo, and
// where a demo, a configuration file and a results folder exist.
struct PlanFixture {
    // The callbacks match whole strings exactly, so only these spellings exist:
    // "C:\\demos\\my.tmd" is there, any other path is not.
    std::set<std::string> files = {"C:\\demos\\my.tmd", "C:\\cfg\\my.cfg"};
    // Both spellings of the results folder are held, so the folder is found whether the check
    // looks it up before or after the trailing backslash is added.
    std::set<std::string> folders = {"D:\\results\\", "D:\\results"};
    // Tests change fields of this input between calls; each Check sees the input as it is at that
    // moment.
    PlanCheckInput input;

    PlanFixture() {
        input.file = "night.ini";
        // The stored Frame "1,500" is no plain number. It only becomes a problem once an entry
        // asks for a screenshot, so most plans here pass without touching it.
        input.stored = {{"1024", "1"},         {"Demo", "1"},
                        {"Quality", "2"},      {"RunNumber", "2"},
                        {"SkipFirstRun", "1"}, {"DemoCPU", "1"},
                        {"Frame", "1,500"},    {"ResultPath", "C:\\fw\\Benchmark\\"}};
        // These modes lack 2048 x 1536 and 1280 x 768, so a plan that turns on "2048" or "hdw1"
        // gets a display fault.
        input.displayModes = kDesktopModes;
        // The lambdas capture this, so a copied fixture would still consult the original's sets;
        // each fixture is used where it was made.
        input.fileExists = [this](const std::string& path) { return files.count(path) > 0; };
        input.folderExists = [this](const std::string& path) { return folders.count(path) > 0; };
    }

    // CheckPlan is called afresh each time, so a test can call Check twice on one text and get the
    // same result.
    PlanCheckResult Check(const std::string& text) const { return CheckPlan(text, input); }

    // Problems keeps the checker's order, so tests can compare whole vectors of messages in file
    // order.
    std::vector<std::string> Problems(const std::string& text) const {
        std::vector<std::string> told;
        for (const PlanProblem& problem : Check(text).problems) {
            told.push_back(FormatProblem(problem));
        }
        return told;
    }
};

// One plan sets every run option across three sections; the check must report nothing.
TEST(CheckPlan, AcceptsEveryOptionOfARunWithItsWholeRange) {
    PlanFixture fixture;
    const PlanCheckResult result = fixture.Check(
        "[all]\n"
        "800=1\n1024=0\n1280=1\n1600=0\n2048=0\nhdw1=0\nhdw2=1\nhdw3=1\n"
        "CusW=1366\nCusH=768\nCusRes=1\n"
        "Quality=4\nAFLevel=0\nAALevel=7\nRenderer=2\nRunNumber=5\n"
        "Frame=2157\nMultiGPU=1\nScreenShot=1\nDemo=2\nUseCustom=1\nConfigFile=C:\\cfg\\my.cfg\n"
        "Boost=0\nResultPath=D:\\results\nNote=A note; with ; and = in it\nRe=1\n"
        "[cpu]\nmode=cpu\nDemoCPU=2\nRunNumberCPU=1\nAFLevel=5\n"
        "[custom]\nMODE=Vga\nDemo=3\nDemoname=C:\\demos\\my.tmd\nlevel=harbor\n");
    // ASSERT stops the test here, so the indexing below never runs on a failed or short plan.
    ASSERT_TRUE(result.Ok()) << FormatProblems(result.problems);
    ASSERT_EQ(result.plan.entries.size(), 3u);
    const PlanEntry& all = result.plan.entries[0];
    EXPECT_EQ(all.name, "all");
    EXPECT_EQ(all.line, 1);
    EXPECT_EQ(all.mode, BenchMode::Vga);
    EXPECT_EQ(all.values.size(), 26u);
    // The results folder gets its backslash: report paths are folder + name.
    EXPECT_EQ(all.values[23].name, "ResultPath");
    // "D:\\results" was written without a backslash and comes back with one.
    EXPECT_EQ(all.values[23].value, "D:\\results\\");
    EXPECT_EQ(all.values[23].line, 25);
    const PlanEntry& cpu = result.plan.entries[1];
    // The lowercase "mode=cpu" sets the entry's mode and does not appear among its values.
    EXPECT_EQ(cpu.mode, BenchMode::Cpu);
    // Names are found without regard to case and kept as the settings key spells them.
    EXPECT_EQ(cpu.values.front().name, "DemoCPU");
    const PlanEntry& custom = result.plan.entries[2];
    // The [custom] section has four lines, but only Demo and Demoname are values; "MODE" and
    // "level" fill the entry's mode and level, and "harbor" is kept with the spelling "Harbor".
    EXPECT_EQ(custom.mode, BenchMode::Vga);
    EXPECT_EQ(custom.level, "Harbor");
    EXPECT_EQ(custom.values.size(), 2u);
    EXPECT_EQ(result.plan.textHash.size(), 64u);
}

// Each numbered option takes its range and nothing beyond either end.
TEST(CheckPlan, EachNumberTakesItsRangeToBothEnds) {
    struct Range {
        const char* name;
        int minimum;
        int maximum;
        bool cpu;
    };
    const Range ranges[] = {
        {"Quality", 1, 4, false},   {"AALevel", 0, 7, false},     {"AFLevel", 0, 5, false},
        {"Renderer", 1, 2, false},  {"Demo", 1, 3, false},        {"DemoCPU", 1, 2, true},
        {"RunNumber", 1, 5, false}, {"RunNumberCPU", 1, 5, true},
    };
    PlanFixture f;
    for (const Range& r : ranges) {
        const std::string head = std::string("[a]\n") + (r.cpu ? "mode=cpu\n" : "");
        const std::string line = r.cpu ? "3" : "2";
        const std::string takes = "\"" + std::string(r.name) + "\" takes ";
        // One below the minimum and one above the maximum must each give the exact range message.
        for (int value : {r.minimum - 1, r.maximum + 1}) {
            const std::string text = head + r.name + "=" + std::to_string(value) + "\n";
            EXPECT_THAT(
                f.Problems(text),
                ::testing::Contains("night.ini, [a], line " + line + ": " + takes +
                                    std::to_string(r.minimum) + " to " + std::to_string(r.maximum) +
                                    ", not \"" + std::to_string(value) + "\"."))
                << text;
        }
        // At the ends only the "takes" message must be absent. Other problems may still come:
        // "Demo=3" is in range but needs a Demoname, so the whole list cannot be required empty.
        for (int value : {r.minimum, r.maximum}) {
            const std::string text = head + r.name + "=" + std::to_string(value) + "\n";
            for (const std::string& problem : f.Problems(text)) {
                EXPECT_EQ(problem.find(takes), std::string::npos) << text << problem;
            }
        }
    }
    // A frame number: 1 up to the core demo's last frame, and not one past
    // either end; a note of the longest length.
    for (const char* frame : {"0", "2158"}) {
        // 0 and 2158 lie just outside the core demo's 1 to 2157.
        const std::string text = std::string("[a]\nFrame=") + frame + "\n";
        EXPECT_THAT(f.Problems(text),
                    ::testing::Contains("night.ini, [a], line 2: \"Frame\" takes a frame number "
                                        "from 1 to 2157, not \"" +
                                        std::string(frame) + "\"."))
            << text;
    }
    // Frame 1, Frame 2157 and a note of exactly kNoteMaxCharacters must give no problem at all,
    // not even an entry-level one.
    for (const std::string& line : {std::string("Frame=1"), std::string("Frame=2157"),
                                    "Note=" + std::string(kNoteMaxCharacters, 'n')}) {
        const std::string text = "[a]\n" + line + "\n";
        EXPECT_THAT(f.Problems(text), ::testing::IsEmpty()) << text;
    }
}

// "Share=1" is the plan's own: it marks the entry, is no stored value, and
// takes only 0 or 1.
TEST(CheckPlan, ShareMarksTheEntryWithoutBecomingAStoredValue) {
    PlanFixture f;
    // The lines end in CR LF, and "share" is matched without regard to case.
    const PlanCheckResult result =
        f.Check("[A]\r\nShare=1\r\n[B]\r\nshare=0\r\n[C]\r\nQuality=3\r\n");
    ASSERT_TRUE(result.Ok());
    ASSERT_EQ(result.plan.entries.size(), 3u);
    EXPECT_TRUE(result.plan.entries[0].share);
    EXPECT_FALSE(result.plan.entries[1].share);
    EXPECT_FALSE(result.plan.entries[2].share);
    for (const PlanEntry& entry : result.plan.entries) {
        for (const IniValue& value : entry.values) {
            // No entry, marked or not, carries Share among the values it would store.
            EXPECT_NE(value.name, "Share");
        }
    }
    // A Share that is neither 0 nor 1 gets the same 0-or-1 message as the other switches.
    EXPECT_EQ(
        f.Problems("[A]\r\nShare=yes\r\n"),
        std::vector<std::string>{"night.ini, [A], line 2: \"Share\" takes 0 or 1, not \"yes\"."});
}

TEST(CheckPlan, TellsEachFaultWithFileSectionAndLine) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        // Names that are no option of a run.
        {"[a]\nSpeed=3\n", {"night.ini, [a], line 2: \"Speed\" is no option of a run."}},
        {"[a]\nNoErrorWarning=0\nautoupdate=1\nPath=C:\\\nSkipFirstRun=0\n",
         {"night.ini, [a], line 2: \"NoErrorWarning\" cannot be set by a plan: it is the "
          "program's own repair flag.",
          "night.ini, [a], line 3: \"autoupdate\" cannot be set by a plan: the update check is no "
          "part of a run.",
          "night.ini, [a], line 4: \"Path\" cannot be set by a plan: the game's folder is found, "
          "not chosen.",
          "night.ini, [a], line 5: \"SkipFirstRun\" cannot be set by a plan: it follows "
          "\"RunNumber\"."}},
        // Values out of their ranges, at the edges.
        {"[a]\nQuality=5\nQuality=0\n",
         {"night.ini, [a], line 2: \"Quality\" takes 1 to 4, not \"5\".",
          "night.ini, [a], line 3: \"Quality\" is given twice in this section."}},
        {"[a]\nQuality=0\n", {"night.ini, [a], line 2: \"Quality\" takes 1 to 4, not \"0\"."}},
        {"[a]\nAFLevel=6\n", {"night.ini, [a], line 2: \"AFLevel\" takes 0 to 5, not \"6\"."}},
        {"[a]\nAALevel=8\n", {"night.ini, [a], line 2: \"AALevel\" takes 0 to 7, not \"8\"."}},
        {"[a]\nAALevel=-1\n", {"night.ini, [a], line 2: \"AALevel\" takes 0 to 7, not \"-1\"."}},
        {"[a]\nRunNumber=6\n", {"night.ini, [a], line 2: \"RunNumber\" takes 1 to 5, not \"6\"."}},
        {"[a]\nRunNumberCPU=0\n",
         {"night.ini, [a], line 2: \"RunNumberCPU\" takes 1 to 5, not \"0\"."}},
        {"[a]\nRunNumber=03\n",
         {"night.ini, [a], line 2: \"RunNumber\" takes 1 to 5, not \"03\"."}},
        {"[a]\nRenderer=3\n", {"night.ini, [a], line 2: \"Renderer\" takes 1 to 2, not \"3\"."}},
        {"[a]\nDemo=4\n", {"night.ini, [a], line 2: \"Demo\" takes 1 to 3, not \"4\"."}},
        {"[a]\nDemoCPU=3\n", {"night.ini, [a], line 2: \"DemoCPU\" takes 1 to 2, not \"3\"."}},
        {"[a]\nBoost=yes\n", {"night.ini, [a], line 2: \"Boost\" takes 0 or 1, not \"yes\"."}},
        {"[a]\nFrame=2158\n",
         {"night.ini, [a], line 2: \"Frame\" takes a frame number from 1 to 2157, not \"2158\"."}},
        {"[a]\nFrame=0\n",
         {"night.ini, [a], line 2: \"Frame\" takes a frame number from 1 to 2157, not \"0\"."}},
        {"[a]\nFrame=1,500\n",
         {"night.ini, [a], line 2: \"Frame\" takes a frame number from 1 to 2157, not "
          "\"1,500\"."}},
        {"[a]\nCusW=12a\n",
         {"night.ini, [a], line 2: \"CusW\" takes a size in pixels (digits, 0 for none), not "
          "\"12a\"."}},
        {"[a]\nMode=GPU\n", {"night.ini, [a], line 2: \"Mode\" takes VGA or CPU, not \"GPU\"."}},
        {"[a]\nLevel=Moon\n",
         {"night.ini, [a], line 2: \"Level\" takes one of Ascension, Core, Fleet, Harbor, Ice, "
          "Island, Mine, Rescue, Sphere, Tank, Village, not \"Moon\"."}},
        {"[a]\nNote=123456789012345678901234567890123456789012345678901\n",
         {"night.ini, [a], line 2: \"Note\" holds at most 50 characters; this one has 51."}},
        // Files and folders that are not there.
        {"[a]\nResultPath=E:\\gone\\\n",
         {"night.ini, [a], line 2: The results folder \"E:\\gone\\\" does not exist."}},
        {"[a]\nResultPath=\n", {"night.ini, [a], line 2: The results folder \"\" does not exist."}},
        {"[a]\nDemo=3\nDemoname=C:\\demos\\gone.tmd\nLevel=Ice\n",
         {"night.ini, [a], line 3: The demo file \"C:\\demos\\gone.tmd\" does not exist."}},
        {"[a]\nConfigFile=C:\\cfg\\gone.cfg\n",
         {"night.ini, [a], line 2: The configuration file \"C:\\cfg\\gone.cfg\" does not exist."}},
        // Resolutions the display lacks.
        {"[a]\n\n2048=1\nhdw1=1\nhdw2=1\n",
         {"night.ini, [a], line 3: The display offers no 2048 x 1536 mode for \"2048\".",
          "night.ini, [a], line 4: The display offers no 1280 x 768 mode for \"hdw1\"."}},
        {"[a]\nCusRes=1\nCusW=1280\nCusH=720\n",
         {"night.ini, [a], line 3: The display offers no 1280 x 720 mode for the custom "
          "resolution."}},
        {"[a]\nCusRes=1\nCusW=0\n",
         {"night.ini, [a], line 2: The custom resolution needs \"CusW\" and \"CusH\" above 0."}},
        // Checks of the entry as it would run, over the stored values.
        {"[a]\n1024=0\n",
         {"night.ini, [a], line 1: No resolution is chosen, neither by this entry nor in the "
          "stored settings."}},
        {"[a]\nDemo=3\n",
         {"night.ini, [a], line 2: A custom demo needs an existing \"Demoname\" and its "
          "\"Level\"."}},
        {"[a]\nDemo=3\nDemoname=C:\\demos\\my.tmd\nScreenShot=1\nLevel=Ice\n",
         {"night.ini, [a], line 4: A custom demo takes no screenshot."}},
        {"[a]\nScreenShot=1\nFrame=2001\n",
         {"night.ini, [a], line 3: The screenshot frame \"2001\" is not within 1 to 2000 of the "
          "\"Crytek Built-in\" demo."}},
        // The stored frame carries a digit-grouping mark; asking for a
        // screenshot makes it the entry's concern.
        {"[a]\nScreenShot=1\n",
         {"night.ini, [a], line 2: The screenshot frame \"1,500\" is not within 1 to 2000 of the "
          "\"Crytek Built-in\" demo."}},
        {"[a]\nUseCustom=1\n",
         {"night.ini, [a], line 2: The custom configuration needs an existing \"ConfigFile\"."}},
        {"[a]\nMode=CPU\nDemoCPU=\n",
         {"night.ini, [a], line 3: \"DemoCPU\" takes 1 to 2, not \"\"."}},
        // The file as a whole.
        {"; nothing but comments\n\n", {"night.ini: The plan has no entries ([section])."}},
        {"", {"night.ini: The plan has no entries ([section])."}},
        {"[a]\nNote=\x81\n",
         {"night.ini, line 2: The byte 81 (hexadecimal) is no Windows-1252 text character."}},
    };
    // One fixture serves every case, since checking never changes its input.
    PlanFixture fixture;
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fixture.Problems(text), expected);
        // Any problem at all leaves the plan with no entries, so nothing of a faulty file runs.
        EXPECT_TRUE(fixture.Check(text).plan.entries.empty()) << "a faulty plan runs nothing";
    }
}

TEST(CheckPlan, ChecksTheFrameAgainstTheDemoTheEntryRunsWith) {
    PlanFixture fixture;
    // The core demo allows 2157 frames, the built-in one 2000.
    EXPECT_TRUE(fixture.Check("[a]\nDemo=2\nScreenShot=1\nFrame=2157\n").Ok());
    // Without its own Demo the entry runs the stored Demo=1, the built-in demo, whose frames stop
    // at 2000.
    EXPECT_FALSE(fixture.Check("[a]\nScreenShot=1\nFrame=2157\n").Ok());
    // Without a screenshot the frame only has to be a frame.
    EXPECT_TRUE(fixture.Check("[a]\nScreenShot=0\nFrame=2100\n").Ok());
    // Choosing the custom demo clears the stored screenshot, as the window does.
    fixture.input.stored["ScreenShot"] = "1";
    // With Demo=3 the stored ScreenShot=1 is cleared, so no screenshot fault arises for the custom
    // demo.
    EXPECT_TRUE(fixture.Check("[a]\nDemo=3\nDemoname=C:\\demos\\my.tmd\nLevel=Ice\n").Ok());
    // A stored frame the entry does not touch is the window's business.
    EXPECT_TRUE(fixture.Check("[a]\nQuality=3\n").Ok());
}

// A custom size is a mode of the display only when both of its numbers are
// one mode's numbers: the tail of a mode's text ("24 x 768" in "1024 x 768")
// is no mode.
TEST(CheckPlan, CustomSizeIsOfferedOnlyAsWholeNumbers) {
    struct Case {
        const char* width;
        const char* height;
        bool offered;
    };
    // Each false case is part of an offered mode's text, such as a prefix, a tail or one digit
    // more, so matching inside the text would wrongly accept it.
    const Case cases[] = {
        {"1024", "768", true},   {"1366", "768", true},  {"1920", "1200", true},
        {"24", "768", false},    {"4", "768", false},    {"1024", "76", false},
        {"1024", "7", false},    {"102", "768", false},  {"4", "76", false},
        {"800", "60", false},    {"80", "600", false},   {"366", "768", false},
        {"920", "1200", false},  {"1920", "120", false}, {"10240", "768", false},
        {"1024", "7680", false},
    };
    PlanFixture fixture;
    for (const Case& c : cases) {
        // The size is spelled "W x H", the way the modes are.
        const std::string size = std::string(c.width) + " x " + c.height;
        SCOPED_TRACE(size);
        const std::string plan =
            std::string("[a]\nCusRes=1\nCusW=") + c.width + "\nCusH=" + c.height + "\n";
        if (c.offered) {
            EXPECT_TRUE(fixture.Check(plan).Ok()) << FormatProblems(fixture.Check(plan).problems);
        } else {
            EXPECT_EQ(fixture.Problems(plan),
                      (std::vector<std::string>{"night.ini, [a], line 3: The display offers no " +
                                                size + " mode for the custom resolution."}));
        }
        // Stored, the same size is a resolution of the entry only when offered.
        PlanFixture stored;
        // With no fixed row stored, the custom size is the only resolution the entry could run
        // with, so the entry passes exactly when the display offers it.
        stored.input.stored = {
            {"CusRes", "1"}, {"CusW", c.width}, {"CusH", c.height}, {"Demo", "1"}};
        EXPECT_EQ(stored.Check("[a]\nQuality=1\n").Ok(), c.offered);
    }
}

// Numbers count only in their plain decimal form: a leading zero, a sign, a
// blank or a seventh digit make no size, even where the value would match.
TEST(DisplayOffers, TakesOnlyPlainDecimalNumbers) {
    // "0 x 0" and the six-digit mode show that zero and long numbers count when they are written
    // plainly.
    const std::vector<std::string> modes = {"8 x 6", "1024 x 768", "0 x 0", "999999 x 100000"};
    struct Case {
        const char* width;
        const char* height;
        bool offered;
    };
    // Each false case would match a mode's number by value, but is spelled with a leading zero, a
    // sign, a blank, an empty side or a letter.
    const Case cases[] = {
        {"8", "6", true},     {"1024", "768", true},      {"0", "0", true},
        {"08", "6", false},   {"8", "06", false},         {"01024", "768", false},
        {"00", "0", false},   {"+8", "6", false},         {"8 ", "6", false},
        {"", "6", false},     {"8", "", false},           {"0001024", "768", false},
        {"1024", "x", false}, {"999999", "100000", true}, {"0999999", "100000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        EXPECT_EQ(DisplayOffers(modes, c.width, c.height), c.offered);
        // The two functions must agree: the one taking width and height, and the one taking the
        // joined text.
        EXPECT_EQ(DisplayOffersMode(modes, std::string(c.width) + " x " + c.height), c.offered);
    }
}

// The fixed rows are held to the display's modes the same way: a display
// whose only 600-line mode is 1800 pixels wide has no 800 x 600.
TEST(CheckPlan, FixedRowIsOfferedOnlyAsWholeNumbers) {
    PlanFixture fixture;
    // "1800 x 600" ends in "800 x 600" and "1024 x 7680" starts with "1024 x 768", so only
    // whole-number matching rejects the 800 row.
    fixture.input.displayModes = {"1800 x 600", "1024 x 7680"};
    // "1024=0" turns off the stored 1024 row, so only the 800 row is checked against the display.
    EXPECT_EQ(fixture.Problems("[a]\n800=1\n1024=0\n"),
              (std::vector<std::string>{
                  "night.ini, [a], line 2: The display offers no 800 x 600 mode for \"800\"."}));
    fixture.input.displayModes = {"800 x 600", "1024 x 768"};
    EXPECT_TRUE(fixture.Check("[a]\n800=1\n1024=0\n").Ok());
}

TEST(CheckPlan, TakesStoredValuesForWhatTheEntryDoesNotName) {
    PlanFixture fixture;
    // Stored 2048 x 1536 is cleared as the window clears a row the display lacks.
    fixture.input.stored = {{"2048", "1"}, {"Demo", "1"}};
    EXPECT_EQ(fixture.Problems("[a]\nQuality=1\n"),
              (std::vector<std::string>{"night.ini, [a], line 1: No resolution is chosen, neither "
                                        "by this entry nor in the stored settings."}));
    // Naming an offered row in the entry gives the resolution that the stored settings could not.
    EXPECT_TRUE(fixture.Check("[a]\n800=1\n").Ok());
    // A stored custom size the display offers counts as a resolution.
    fixture.input.stored = {{"CusRes", "1"}, {"CusW", "1366"}, {"CusH", "768"}, {"Demo", "2"}};
    EXPECT_TRUE(fixture.Check("[a]\nQuality=1\n").Ok());
    // No stored demo: the graphics-card entry must name one; a processor entry its own.
    fixture.input.stored = {{"800", "1"}};
    EXPECT_EQ(fixture.Problems("[a]\nQuality=1\n"),
              (std::vector<std::string>{
                  "night.ini, [a], line 1: No demo is chosen; give \"Demo\" (1 to 3)."}));
    EXPECT_EQ(fixture.Problems("[a]\nMode=CPU\n"),
              (std::vector<std::string>{"night.ini, [a], line 2: No processor demo is chosen; "
                                        "give \"DemoCPU\" (1 or 2)."}));
    // A stored custom demo file that has gone is told at the section.
    fixture.input.stored = {{"800", "1"}, {"Demo", "3"}, {"Demoname", "C:\\old.tmd"}};
    // The stored Demoname does not exist, and the entry only gives a Level, so the fault goes to
    // the header line.
    EXPECT_EQ(fixture.Problems("[a]\nLevel=Ice\n"),
              (std::vector<std::string>{"night.ini, [a], line 1: A custom demo needs an existing "
                                        "\"Demoname\" and its \"Level\"."}));
}

TEST(CheckPlan, KnowsWhatTheMachineOffers) {
    PlanFixture fixture;
    // With DirectX 10 off, Renderer=2 is refused and Renderer=1 still passes.
    fixture.input.directX10Available = false;
    EXPECT_EQ(fixture.Problems("[XP]\nRenderer=2\n"),
              (std::vector<std::string>{
                  "night.ini, [XP], line 2: DirectX 10 needs Windows Vista or later."}));
    EXPECT_TRUE(fixture.Check("[XP]\nRenderer=1\n").Ok());
    // The command line's /cpu is the mode of entries without their own.
    fixture.input.defaultMode = BenchMode::Cpu;
    const PlanCheckResult result = fixture.Check("[a]\nQuality=1\n[b]\nMode=VGA\n");
    ASSERT_TRUE(result.Ok()) << FormatProblems(result.problems);
    EXPECT_EQ(result.plan.entries[0].mode, BenchMode::Cpu);
    EXPECT_EQ(result.plan.entries[1].mode, BenchMode::Vga);
}

TEST(CheckPlan, TellsEveryFaultOfEveryEntryInFileOrder) {
    PlanFixture fixture;
    EXPECT_EQ(fixture.Problems("[a]\nQuality=9\n[b]\n1024=0\nBoost=2\n[a]\nx=1\n"),
              (std::vector<std::string>{
                  "night.ini, [a], line 2: \"Quality\" takes 1 to 4, not \"9\".",
                  "night.ini, [b], line 3: No resolution is chosen, neither by this entry nor in "
                  "the stored settings.",
                  "night.ini, [b], line 5: \"Boost\" takes 0 or 1, not \"2\".",
                  "night.ini, [a], line 6: The section [a] is given twice.",
                  "night.ini, [a], line 7: \"x\" is no option of a run.",
              }));
}

TEST(CheckPlan, HashesTheFileSoThatAnyChangeIsSeen) {
    PlanFixture fixture;
    // The same text gives the same hash.
    const std::string a = fixture.Check("[a]\nQuality=1\n").plan.textHash;
    EXPECT_EQ(a, fixture.Check("[a]\nQuality=1\n").plan.textHash);
    // A lone comment line, which changes no entry, still changes the hash.
    EXPECT_NE(a, fixture.Check("[a]\nQuality=1\n;\n").plan.textHash);
}

TEST(ApplyPlanEntry, PutsTheEntrysValuesOverTheStoredOnes) {
    const SettingsValues stored = {{"Quality", "2"},
                                   {"RunNumber", "3"},
                                   {"SkipFirstRun", "1"},
                                   {"ScreenShot", "1"},
                                   {"Note", "stored"}};
    PlanEntry entry;
    entry.values = {{"Quality", "4", 2}, {"Boost", "1", 3}};
    // The entry's values replace stored ones of the same name and add new ones; the rest are kept.
    SettingsValues values = ApplyPlanEntry(stored, entry);
    EXPECT_EQ(values["Quality"], "4");
    EXPECT_EQ(values["Boost"], "1");
    EXPECT_EQ(values["Note"], "stored");
    EXPECT_EQ(values["SkipFirstRun"], "1");
    // Five stored values plus the new Boost make six.
    EXPECT_EQ(values.size(), 6u);

    // A run count sets the skip-first box as the window's spin does.
    entry.values = {{"RunNumber", "1", 2}};
    // A RunNumber of 1 sets SkipFirstRun to "0".
    EXPECT_EQ(ApplyPlanEntry(stored, entry).at("SkipFirstRun"), "0");
    entry.values = {{"RunNumber", "2", 2}};
    // A RunNumber above 1 sets SkipFirstRun to "1", even over a stored "0".
    EXPECT_EQ(ApplyPlanEntry({{"SkipFirstRun", "0"}}, entry).at("SkipFirstRun"), "1");
    // The custom demo clears the screenshot box; a fixed demo leaves it.
    entry.values = {{"Demo", "3", 2}};
    // Demo=3 turns the screenshot off; Demo=2 leaves the stored "1" as it was.
    EXPECT_EQ(ApplyPlanEntry(stored, entry).at("ScreenShot"), "0");
    entry.values = {{"Demo", "2", 2}};
    EXPECT_EQ(ApplyPlanEntry(stored, entry).at("ScreenShot"), "1");
}

TEST(ReadStoredRunValues, TakesEveryOptionOfARunAndNothingElseWithoutWriting) {
    testing::FakeRegistry registry;
    registry.AddKey(kSettingsKey);
    // Sixteen names are set. NoErrorWarning, AutoUpdate and Path are no run options, which leaves
    // the thirteen that must be read back.
    for (const char* name : {"800", "hdw3", "CusW", "Quality", "AFLevel", "RunNumber",
                             "SkipFirstRun", "Frame", "Demoname", "ResultPath", "Note", "Re",
                             "DemoCPU", "NoErrorWarning", "AutoUpdate", "Path"}) {
        registry.Set(kSettingsKey, name, std::string("v-") + name);
    }
    // Boost is a run option, yet with an empty stored value it is left out of what is read.
    registry.Set(kSettingsKey, "Boost", "");
    SettingsStore store(registry);
    // The store must be opened before it is read.
    ASSERT_TRUE(store.Open());
    const SettingsValues values = ReadStoredRunValues(store);
    EXPECT_EQ(values.size(), 13u);
    EXPECT_EQ(values.at("800"), "v-800");
    EXPECT_EQ(values.at("SkipFirstRun"), "v-SkipFirstRun");
    EXPECT_EQ(values.at("DemoCPU"), "v-DemoCPU");
    for (const char* notARunOption : {"NoErrorWarning", "AutoUpdate", "Path", "Boost"}) {
        EXPECT_EQ(values.count(notARunOption), 0u) << notARunOption;
    }
    // Reading the stored values must not write to the registry.
    EXPECT_TRUE(registry.writes.empty());
}

TEST(SamplePlan, PassesTheCheckOnAnOrdinaryDesktop) {
    // Opened in binary, so the file's bytes, line endings included, reach the checker unchanged.
    std::ifstream file(std::string(FW_SOURCE_DIR) + "/data/sample-plan.ini", std::ios::binary);
    ASSERT_TRUE(file) << "data/sample-plan.ini";
    std::ostringstream bytes;
    bytes << file.rdbuf();
    PlanFixture fixture;
    // A machine that stored nothing but the window's defaults.
    fixture.input.stored = {{"ResultPath", "C:\\fw\\Benchmark\\"}};
    const PlanCheckResult result = fixture.Check(bytes.str());
    ASSERT_TRUE(result.Ok()) << FormatProblems(result.problems);
    // At least three entries are expected, and at least one of them must run in processor mode.
    EXPECT_GE(result.plan.entries.size(), 3u);
    bool cpu = false;
    for (const PlanEntry& entry : result.plan.entries) {
        cpu = cpu || entry.mode == BenchMode::Cpu;
    }
    EXPECT_TRUE(cpu) << "the sample shows a processor entry too";
}

}  // namespace
}  // namespace fw
