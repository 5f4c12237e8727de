// The trace a whole run writes, step by step, as the Debug page shows it and
// "C:\log.txt" keeps it: every section the run's steps and the game's files
// write, in a run without a window over the fake machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/text.h"
#include "fakes/run_world.h"

namespace fw::testing {
namespace {

// The star row that frames each section head; Head uses it, so expected heads must match this
// exact width, even though IsStarRow accepts rows of any length.
const std::string kStars29(29, '*');
const std::string kAutoexec = std::string(RunWorld::kInstallDir) + "autoexec.cfg";

using Lines = std::vector<std::string>;

// True for a non-empty line made only of '*': "***" passes, while "" and "**a" fail.
bool IsStarRow(const std::string& line) {
    return !line.empty() && line.find_first_not_of('*') == std::string::npos;
}

// A head is four lines: empty, star row, title, star row; the title at at+2 is left to the caller.
// The bound check keeps all four reads in range: with 4 lines, at 0 gives 3 < 4 and passes, and at
// 1 fails.
bool IsHeadAt(const Lines& lines, std::size_t at) {
    return at + 3 < lines.size() && lines[at].empty() && IsStarRow(lines[at + 1]) &&
           IsStarRow(lines[at + 3]);
}

// Every section under `title`: its empty line, row, title and row, and the
// lines up to the next section head.
std::vector<Lines> Sections(const Lines& lines, const std::string& title) {
    std::vector<Lines> found;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        // Only heads whose title matches exactly start a section. Heads with other titles are
        // skipped, but they still end the section before them.
        if (!IsHeadAt(lines, at) || lines[at + 2] != title) {
            continue;
        }
        // The body starts after the four head lines. It runs up to the next head of any title, or
        // to the trace's end, so the last section takes every remaining line.
        std::size_t end = at + 4;
        while (end < lines.size() && !IsHeadAt(lines, end)) {
            ++end;
        }
        // Iterator arithmetic needs a signed difference, hence the casts from size_t.
        found.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(at),
                           lines.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return found;
}

// Builds the exact four lines IsHeadAt recognises, for comparing against Sections output.
Lines Head(const std::string& title) {
    return {"", kStars29, title, kStars29};
}

// Takes the first list by value, so the caller's copy is untouched and the joined list comes back.
Lines With(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// A finished run of `request`; what the game found in autoexec.cfg at each
// start is kept.
struct FinishedRun {
    RunWorld world;
    // One entry per game start, holding the autoexec.cfg text or "" when the file is absent then.
    std::vector<std::string> autoexecAtStart;
    std::string exeName;

    void Play(RunRequest request) {
        world.AddUserGameConfig();
        world.StartProgram();
        // The hook is put in after StartProgram. It keeps the handler in place at that point and
        // calls it after recording, so each game still starts and plays.
        auto start = world.fake.processes.onStart;
        world.fake.processes.onStart = [this, start](const std::string& line) {
            autoexecAtStart.push_back(world.fake.files.ReadFile(kAutoexec).value_or(""));
            start(line);
        };
        world.Click(request);
        // Ends every remaining game, one per chosen resolution, each as Plays.
        while (world.GameRunning()) {
            world.GameEnds(GameOutcome::Plays);
        }
        // Read after the run so the random-name case can build its expected line from the name
        // actually drawn.
        exeName = world.Run().State().ExeName;
    }
    // A reference into world, valid only while this FinishedRun lives.
    const Lines& Trace() const { return world.Trace().Lines(); }
};

TEST(RunTrace, OpensWithTheBannerOfTheVersionAndTheFolders) {
    FinishedRun run;
    run.Play(run.world.Request());
    const Lines banner = {
        kStars29,
        "Framewright v1, 1, 1, 6156",
        kStars29,
        "CVarGroupsPath: C:\\Games\\Crysis\\Game\\Config\\CVarGroups\\",
        "CrysisConfigPath: C:\\Users\\Ann\\Documents\\My Games\\Crysis\\",
        "CFGPath: C:\\Games\\Crysis\\",
        "DemoPath: C:\\Games\\Crysis\\Game\\Levels\\",
        "ScreenShotsPath: C:\\Program Files\\Brimvale\\Framewright\\ScreenShots\\",
    };
    // The game.cfg section comes first: it is written before the banner.
    const Lines& trace = run.Trace();
    // Guards the two slices below from reading past the trace's end.
    ASSERT_GE(trace.size(), 4 + banner.size());
    // The banner's first star row has no empty line before it, so it is not a head and stays
    // inside the High Quality section.
    EXPECT_EQ(Lines(trace.begin(), trace.begin() + 4), Head("High Quality"));
    EXPECT_EQ(
        Lines(trace.begin() + 4, trace.begin() + 4 + static_cast<std::ptrdiff_t>(banner.size())),
        banner);
}

TEST(RunTrace, GameConfigSectionNamesTheQualityForTheSystem) {
    struct Case {
        int quality;
        int major;  // 6: Vista and later, 5: XP
        const char* title;
    };
    const Case cases[] = {
        {1, 5, "Low Quality"},
        {2, 6, "Medium Quality"},
        {3, 6, "High Quality"},
        {4, 6, "Very High Quality - Vista"},
        {4, 5, "Very High Quality - XP"},
    };
    const std::vector<std::string> allTitles = {"Low Quality", "Medium Quality", "High Quality",
                                                "Very High Quality - Vista",
                                                "Very High Quality - XP"};
    // Each case expects its own title exactly once and the four others never. For example, quality
    // 4 with major 5 yields "Very High Quality - XP" and no "- Vista" section.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FinishedRun run;
        run.world.fake.os.major = c.major;
        RunRequest request = run.world.Request();
        request.qualityLevel = c.quality;
        run.Play(request);
        for (const std::string& title : allTitles) {
            const auto sections = Sections(run.Trace(), title);
            if (title == c.title) {
                // The run's banner follows without a head of its own.
                ASSERT_EQ(sections.size(), 1u);
                // Guards the four-line slice that follows.
                ASSERT_GE(sections[0].size(), 4u);
                EXPECT_EQ(Lines(sections[0].begin(), sections[0].begin() + 4), Head(title));
            } else {
                EXPECT_TRUE(sections.empty()) << title;
            }
        }
    }
    // No quality chosen: the user's game.cfg stays, and no section tells of one.
    FinishedRun none;
    RunRequest request = none.world.Request();
    request.qualityLevel = 0;
    none.Play(request);
    for (const std::string& title : allTitles) {
        EXPECT_TRUE(Sections(none.Trace(), title).empty()) << title;
    }
}

TEST(RunTrace, StepsWriteTheirSections) {
    struct Case {
        const char* name;
        // setUp may replace the whole request, as the CPU case does with Request(BenchMode::Cpu).
        std::function<void(RunWorld&, RunRequest&)> setUp;
        const char* title;
        // The expected sections, from what the run did.
        std::function<std::vector<Lines>(const FinishedRun&)> expected;
    };
    const Case cases[] = {
        {"the user's autoexec.cfg set aside", [](RunWorld& w, RunRequest&) { w.AddUserAutoexec(); },
         "Rename Exist Autoexec.cfg",
         [](const FinishedRun&) { return std::vector<Lines>{Head("Rename Exist Autoexec.cfg")}; }},
        {"no autoexec.cfg of the user's", [](RunWorld&, RunRequest&) {},
         "Rename Exist Autoexec.cfg", [](const FinishedRun&) { return std::vector<Lines>{}; }},
        {"random executable name", [](RunWorld&, RunRequest& r) { r.randomExe = true; },
         "Rename crysis.exe",
         [](const FinishedRun& run) {
             // The drawn name is known only after the run, so the expected line comes from
             // run.exeName.
             return std::vector<Lines>{
                 With(Head("Rename crysis.exe"), {"RandomName: " + run.exeName})};
         }},
        {"random executable named back", [](RunWorld&, RunRequest& r) { r.randomExe = true; },
         "Rename Random exe",
         [](const FinishedRun&) { return std::vector<Lines>{Head("Rename Random exe")}; }},
        {"the executable keeps its name", [](RunWorld&, RunRequest&) {}, "Rename crysis.exe",
         [](const FinishedRun&) { return std::vector<Lines>{}; }},
        {"VGA autoexec.cfg as the game found it",
         [](RunWorld&, RunRequest& r) {
             // Both values are set to 4 for the VGA case.
             r.markedQuality = 4;
             r.qualityLevel = 4;
         },
         "Config options - VGA Ulta",
         [](const FinishedRun& run) {
             // The expected body is the autoexec.cfg text the game found at its first start, split
             // into lines.
             return std::vector<Lines>{
                 With(Head("Config options - VGA Ulta"), SplitLines(run.autoexecAtStart.at(0)))};
         }},
        {"CPU autoexec.cfg as the game found it",
         [](RunWorld& w, RunRequest& r) { r = w.Request(BenchMode::Cpu); }, "Config options - CPU",
         [](const FinishedRun& run) {
             return std::vector<Lines>{
                 With(Head("Config options - CPU"), SplitLines(run.autoexecAtStart.at(0)))};
         }},
        {"one start per resolution", [](RunWorld&, RunRequest& r) { r.rows[0] = true; },
         "Start options",
         [](const FinishedRun& run) {
             // One section per started process, each holding that process's command line.
             std::vector<Lines> starts;
             for (const auto& started : run.world.fake.processes.started) {
                 starts.push_back(With(Head("Start options"), {started.commandLine}));
             }
             return starts;
         }},
        {"one process end per resolution", [](RunWorld&, RunRequest& r) { r.rows[0] = true; },
         "Terminate Process Information",
         [](const FinishedRun&) {
             // Setting rows[0] makes two resolutions, 800 then 1024, so Current Resolution counts
             // 1 and 2 of a Total of 2.
             const Lines head = Head("Terminate Process Information");
             return std::vector<Lines>{
                 With(head, {"Resolution: 800", "Total resolution: 2", "Current Resolution: 1"}),
                 With(head, {"Resolution: 1024", "Total resolution: 2", "Current Resolution: 2"}),
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinishedRun run;
        RunRequest request = run.world.Request();
        c.setUp(run.world, request);
        run.Play(request);
        // An ASSERT here aborts the whole test on the first failed run, before its section
        // mismatches can mislead.
        ASSERT_EQ(run.world.view.message, "The benchmarking is successful.");
        const std::vector<Lines> expected = c.expected(run);
        // Whole sections are compared, lines up to the next head included, so any extra or missing
        // line fails the case.
        EXPECT_EQ(Sections(run.Trace(), c.title), expected);
    }
}

}  // namespace
}  // namespace fw::testing
