/*
 * Tests ChooseDemo. From the mode, the VGA and CPU list selections, the program folder, a custom
 * demo path and a level name, it yields either no choice or five things: the shown title, the name
 * passed to the game, the level, a target path made of level and file name, and the source path.
 * Shipped demos take their source from the program folder; a custom demo keeps the path it was
 * given. A nullopt in Expected means ChooseDemo must return an empty optional for that row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bench/demo_choice.h"
#include "bench/run_state.h"

namespace fw {
namespace {

// The values one successful choice must carry, compared field by field with the result.
struct Expected {
    const char* title;
    const char* name;
    const char* level;
    const char* target;
    const char* source;
};

// In VGA mode demoItem decides and cpuDemoItem is ignored; in CPU mode the reverse holds. The
// level text matters only for a custom demo.
struct Case {
    const char* label;
    BenchMode mode;
    int demoItem;
    int cpuDemoItem;
    const char* customPath;
    const char* level;
    std::optional<Expected> expected;
};

constexpr const char* kProgram = "C:\\Tools\\Framewright\\";

TEST(ChooseDemo, ShippedAndCustomDemosPerMode) {
    // In VGA mode item 2 picks the custom demo, which needs both a file name and a level. Name and
    // title are cut differently. The name drops only a final ".tmd", in any case, unless that is
    // the whole file name. The title stops at the first lowercase ".tmd", so "a.tmd.copy.tmd"
    // gives title "a", while "NIGHT.TMD" and "night.dem" leave it empty.
    const Case cases[] = {
        {"built-in", BenchMode::Vga, 0, 1, "", "Choose a level",
         Expected{"Crytek Built-in", "benchmark_gpu", "island", "island\\benchmark_gpu.tmd",
                  "C:\\Tools\\Framewright\\benchmark_gpu.tmd"}},
        {"core", BenchMode::Vga, 1, -1, "", "",
         Expected{"Brimvale Core", "coredemo", "core", "core\\coredemo.tmd",
                  "C:\\Tools\\Framewright\\coredemo.tmd"}},
        {"cpu ice", BenchMode::Cpu, 2, 0, "", "",
         Expected{"Crytek Ice", "benchmark_cpuice", "ice", "ice\\benchmark_cpuice.tmd",
                  "C:\\Tools\\Framewright\\benchmark_cpuice.tmd"}},
        {"cpu island", BenchMode::Cpu, -1, 1, "", "",
         Expected{"Crytek Island", "benchmark_cpuisland", "island",
                  "island\\benchmark_cpuisland.tmd",
                  "C:\\Tools\\Framewright\\benchmark_cpuisland.tmd"}},
        // The game is given the name without ".tmd": it adds the extension itself
        // and writes night.log beside the demo.
        {"custom night in Harbor", BenchMode::Vga, 2, -1, "C:\\demos\\night.tmd", "Harbor",
         Expected{"Custom demo - night", "night", "Harbor", "Harbor\\night.tmd",
                  "C:\\demos\\night.tmd"}},
        {"custom with forward slashes", BenchMode::Vga, 2, -1, "D:/my demos/run.one.tmd", "Ice",
         Expected{"Custom demo - run.one", "run.one", "Ice", "Ice\\run.one.tmd",
                  "D:/my demos/run.one.tmd"}},
        {"custom title stops at the first .tmd", BenchMode::Vga, 2, -1, "C:\\demos\\a.tmd.copy.tmd",
         "Core",
         Expected{"Custom demo - a", "a.tmd.copy", "Core", "Core\\a.tmd.copy.tmd",
                  "C:\\demos\\a.tmd.copy.tmd"}},
        {"custom file without .tmd", BenchMode::Vga, 2, -1, "C:\\demos\\night.dem", "Mine",
         Expected{"Custom demo - ", "night.dem", "Mine", "Mine\\night.dem",
                  "C:\\demos\\night.dem"}},
        {"custom upper-case extension", BenchMode::Vga, 2, -1, "C:\\DEMOS\\NIGHT.TMD", "Tank",
         Expected{"Custom demo - ", "NIGHT", "Tank", "Tank\\NIGHT.TMD", "C:\\DEMOS\\NIGHT.TMD"}},
        // A file named only ".tmd" keeps its name: without it the game gets none.
        {"custom file named only the extension", BenchMode::Vga, 2, -1, "C:\\demos\\.tmd", "Mine",
         Expected{"Custom demo - ", ".tmd", "Mine", "Mine\\.tmd", "C:\\demos\\.tmd"}},
        {"vga, nothing chosen", BenchMode::Vga, -1, 0, "", "", std::nullopt},
        {"cpu, nothing chosen", BenchMode::Cpu, 0, -1, "", "", std::nullopt},
        {"cpu, stray item", BenchMode::Cpu, 0, 2, "", "", std::nullopt},
        {"no mode", BenchMode::None, 0, 0, "", "", std::nullopt},
        {"custom without a file", BenchMode::Vga, 2, -1, "", "Harbor", std::nullopt},
        {"custom path ending in a folder", BenchMode::Vga, 2, -1, "C:\\demos\\", "Harbor",
         std::nullopt},
        {"custom without a level", BenchMode::Vga, 2, -1, "C:\\demos\\night.tmd", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto s =
            ChooseDemo(c.mode, c.demoItem, c.cpuDemoItem, kProgram, c.customPath, c.level);
        // ASSERT ends the row whenever presence differs, so the dereferences below never touch an
        // empty optional.
        ASSERT_EQ(s.has_value(), c.expected.has_value());
        if (!s) {
            continue;
        }
        EXPECT_EQ(s->DemoTitle, c.expected->title);
        EXPECT_EQ(s->DemoName, c.expected->name);
        EXPECT_EQ(s->LevelName, c.expected->level);
        EXPECT_EQ(s->targetRelative, c.expected->target);
        EXPECT_EQ(s->sourcePath, c.expected->source);
    }
}

}  // namespace
}  // namespace fw
