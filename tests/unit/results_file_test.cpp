/*
 * Checks the result file format from both ends: ResultJson turns a ResultRecord into one fixed
 * JSON layout, ReadResultJson turns such text back into a record or into an error that names the
 * file, and ReadResultSummary must refuse over-deep files with the same message. SmallRecord,
 * FullRecord and RecordWithoutNewFacts build records, and kSmallJson holds the exact bytes written
 * for the small one. Edited and Without derive damaged or older files from those bytes by text
 * replacement. Round trips write, read, compare field by field and write again to compare bytes.
 * Further tests cover the ISO date helpers, CSV output, StartResultRecord and MakeResultOptions.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/trace_log.h"
#include "fakes/fake_system_sources.h"
#include "game/game_install.h"
#include "results/demo_log.h"
#include "results/result_file.h"
#include "results/result_record.h"
#include "results/result_summary.h"
#include "run/result_options.h"
#include "run/run_request.h"

namespace fw {
namespace {

// A nullopt number or whole marks a value the log gave only as text; the writer puts null there
// and the CSV leaves the column empty.
LogValue Value(const std::string& text, std::optional<double> exact,
               std::optional<std::int32_t> whole) {
    return LogValue{text, exact, whole};
}

// Skipped runs are still written out, but statistics only use counted runs: with every run skipped
// the reader refuses the resolution.
PlayedRun Played(int repetition, bool skipped, LogValue minimum, LogValue average,
                 LogValue maximum) {
    return PlayedRun{repetition, skipped, std::move(minimum), std::move(average),
                     std::move(maximum)};
}

// A small graphics-card run: one resolution, two repetitions (the first skipped).
ResultRecord SmallRecord() {
    ResultRecord r;
    r.resultId = "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b";
    r.programVersion = "1.0.0.0";
    // The timestamp is kept apart from the started date and is what the CSV's first column,
    // result, repeats on every row.
    r.timestamp = "143005__09_12_2008";
    r.started = DateTime{2008, 12, 9, 14, 30, 5};
    r.ended = DateTime{2008, 12, 9, 14, 33, 41};
    r.gameVersion = "1.1.1.6156";
    r.gameBitness = "32";
    // Order is operating system, memory, CPU name, CPU speed, graphics card; the driver version
    // lives outside SystemFacts on the record, yet the writer puts it last inside the JSON system
    // object.
    r.system = SystemFacts{"Windows XP", "2048 MB", "Intel(R) Core(TM)2 CPU", "2400",
                           "NVIDIA GeForce 8800 GT - 512 MB"};
    r.graphicsDriverVersion = "6.14.11.7516";
    // A reference, so every option set below lands in r itself.
    ResultOptions& o = r.options;
    o.mode = BenchMode::Vga;
    o.modeTitle = "VGA benchmark";
    // Exactly eight rows; the reader rejects a file whose resolution_rows list holds any other
    // count.
    o.rows = {false, true, false, false, false, false, false, false};
    o.qualityLevel = 3;
    o.markedQuality = 3;
    o.aaItem = 0;
    o.afItem = 0;
    o.aaText = "No AA";
    o.afText = "No AF";
    o.renderer = "1";
    o.rendererTitle = "DirectX 9";
    o.demoItem = 0;
    o.demoTitle = "Crytek Built-in";
    // runsCpu, cpuDemoItem and screenshotFrame keep their defaults, which kSmallJson shows as 1,
    // -1 and 1.
    o.runsVga = 2;
    o.runCount = 2;
    o.skipFirst = true;
    // With empty width and height the size text comes from the tag, giving "1024 x 768". Only
    // repetition 2 is counted, so the statistics use its average alone: count 1; mean, median,
    // minimum and maximum 38.18; deviation 0.0; coefficient of variation null.
    r.resolutions.push_back(
        MakeResolutionResult("1024", "", "",
                             {Played(1, true, Value("20.91", 20.91, 21), Value("32.63", 32.63, 33),
                                     Value("40.19", 40.19, 40)),
                              Played(2, false, Value("21.5", 21.5, 22), Value("38.18", 38.18, 38),
                                     Value("44.06", 44.06, 44))}));
    return r;
}

// The file SmallRecord makes, byte for byte (also the example of the format's description).
const char* const kSmallJson = R"({
  "format": "framewright-result",
  "format_version": 1,
  "result_id": "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b",
  "program_version": "1.0.0.0",
  "timestamp": "143005__09_12_2008",
  "started": "2008-12-09T14:30:05",
  "ended": "2008-12-09T14:33:41",
  "game_version": "1.1.1.6156",
  "game_bitness": "32",
  "system": {
    "operating_system": "Windows XP",
    "system_memory": "2048 MB",
    "cpu": "Intel(R) Core(TM)2 CPU",
    "cpu_speed": "2400",
    "graphics_card": "NVIDIA GeForce 8800 GT - 512 MB",
    "graphics_driver_version": "6.14.11.7516"
  },
  "options": {
    "kind": "vga",
    "kind_title": "VGA benchmark",
    "resolution_rows": [
      false,
      true,
      false,
      false,
      false,
      false,
      false,
      false
    ],
    "custom_size": false,
    "custom_width": "",
    "custom_height": "",
    "quality_level": 3,
    "marked_quality": 3,
    "anti_aliasing_item": 0,
    "anti_aliasing": "No AA",
    "filtering_item": 0,
    "filtering": "No AF",
    "renderer": "1",
    "renderer_title": "DirectX 9",
    "demo_item": 0,
    "cpu_demo_item": -1,
    "custom_demo_path": "",
    "level_name": "",
    "demo_title": "Crytek Built-in",
    "runs_vga": 2,
    "runs_cpu": 1,
    "run_count": 2,
    "skip_first": true,
    "multi_gpu": false,
    "boost": false,
    "random_exe": false,
    "screenshot": false,
    "screenshot_frame": 1,
    "note": "",
    "use_custom_config": false,
    "custom_config_path": "",
    "custom_config_found": false,
    "custom_config_lines": null,
    "custom_config_used": false
  },
  "resolutions": [
    {
      "tag": "1024",
      "size": "1024 x 768",
      "runs": [
        {
          "repetition": 1,
          "skipped": true,
          "minimum": {
            "text": "20.91",
            "value": 20.91,
            "whole": 21
          },
          "average": {
            "text": "32.63",
            "value": 32.63,
            "whole": 33
          },
          "maximum": {
            "text": "40.19",
            "value": 40.19,
            "whole": 40
          }
        },
        {
          "repetition": 2,
          "skipped": false,
          "minimum": {
            "text": "21.5",
            "value": 21.5,
            "whole": 22
          },
          "average": {
            "text": "38.18",
            "value": 38.18,
            "whole": 38
          },
          "maximum": {
            "text": "44.06",
            "value": 44.06,
            "whole": 44
          }
        }
      ],
      "statistics": {
        "count": 1,
        "mean": 38.18,
        "median": 38.18,
        "minimum": 38.18,
        "maximum": 38.18,
        "standard_deviation": 0.0,
        "standard_deviation_kind": "sample",
        "coefficient_of_variation_percent": null,
        "unstable": false
      }
    }
  ]
}
)";

// Compares whole bytes, so field order, two-space indentation, number spelling and the final
// newline all count.
TEST(ResultJson, WritesTheDocumentedLayout) {
    EXPECT_EQ(ResultJson(SmallRecord()), kSmallJson);
}

// Dates are compared through their ISO text, so two dates match when they agree to the second.
void ExpectSameDate(const DateTime& a, const DateTime& b) {
    EXPECT_EQ(IsoDateTime(a), IsoDateTime(b));
}

// Compares field by field, with the system facts one at a time, and relies on the == of options,
// runs and statistics.
void ExpectSameRecord(const ResultRecord& read, const ResultRecord& written) {
    EXPECT_EQ(read.formatVersion, written.formatVersion);
    EXPECT_EQ(read.resultId, written.resultId);
    EXPECT_EQ(read.gameVersion, written.gameVersion);
    EXPECT_EQ(read.gameBitness, written.gameBitness);
    EXPECT_EQ(read.graphicsDriverVersion, written.graphicsDriverVersion);
    EXPECT_EQ(read.programVersion, written.programVersion);
    EXPECT_EQ(read.timestamp, written.timestamp);
    ExpectSameDate(read.started, written.started);
    ExpectSameDate(read.ended, written.ended);
    EXPECT_EQ(read.system.OperatingSystem, written.system.OperatingSystem);
    EXPECT_EQ(read.system.SystemMemory, written.system.SystemMemory);
    EXPECT_EQ(read.system.CpuName, written.system.CpuName);
    EXPECT_EQ(read.system.CpuSpeed, written.system.CpuSpeed);
    EXPECT_EQ(read.system.GraphicsCard, written.system.GraphicsCard);
    EXPECT_EQ(read.options, written.options);
    // ASSERT rather than EXPECT, so the loop never indexes past the shorter list.
    ASSERT_EQ(read.resolutions.size(), written.resolutions.size());
    for (std::size_t i = 0; i < read.resolutions.size(); ++i) {
        EXPECT_EQ(read.resolutions[i].tag, written.resolutions[i].tag);
        EXPECT_EQ(read.resolutions[i].sizeText, written.resolutions[i].sizeText);
        EXPECT_EQ(read.resolutions[i].runs, written.resolutions[i].runs);
        // The reader recomputes statistics from the runs, so this checks that the recomputation
        // agrees with what the writer had.
        EXPECT_EQ(read.resolutions[i].statistics, written.resolutions[i].statistics);
    }
}

// Every kind of field filled, Windows-1252 texts beyond ASCII included.
ResultRecord FullRecord() {
    // Starts from the small record, so the timestamp, the dates and the 1024 resolution stay, and
    // a custom resolution is appended below.
    ResultRecord r = SmallRecord();
    // The highest hex digits in the 8-4-4-4-12 grouping the reader checks must still read back
    // unchanged.
    r.resultId = "ffffffff-ffff-4fff-bfff-ffffffffffff";
    r.gameVersion = "1.1.1.6115";
    r.gameBitness = "64";
    // Raw single bytes outside ASCII; TextsAreUtf8 expects them in the file as C2 AE and E2 80 93.
    r.system.GraphicsCard = "ATI Radeon\xAE HD 3870 \x96 512 MB";
    r.graphicsDriverVersion = "8.501.0.0 \x96 Catalyst\xAE";
    ResultOptions& o = r.options;
    // Three rows marked, plus a custom size, so every size source appears.
    o.rows = {true, false, true, false, false, true, false, false};
    o.customSize = true;
    o.customWidth = "1366";
    o.customHeight = "768";
    o.qualityLevel = 4;
    o.markedQuality = 2;
    o.aaItem = 3;
    o.afItem = 2;
    o.aaText = "4x";
    o.afText = "8x";
    o.renderer = "2";
    o.rendererTitle = "DirectX 10";
    o.demoItem = 2;
    o.cpuDemoItem = 1;
    // Backslashes and quotes have to be escaped in JSON and come back unchanged on reading.
    o.customDemoPath = "C:\\Demos\\my \"run\".tmd";
    o.levelName = "island";
    o.demoTitle = "Custom demo - my \"run\"";
    o.runsVga = 5;
    o.runsCpu = 3;
    o.runCount = 5;
    o.multiGpu = true;
    o.boost = true;
    o.randomExe = true;
    o.screenshot = true;
    o.screenshotFrame = 700;
    // Carries é, ×, angle brackets and a CR LF pair; the JSON escapes the pair as \r\n.
    o.note =
        "caf\xE9 <test> 1024\xD7"
        "768\r\nsecond line";
    o.useCustomConfig = true;
    o.customConfigPath = "C:\\cfg\\extra.cfg";
    o.customConfigFound = true;
    // An empty line inside the list must survive; in the small record the optional list is absent
    // and is written as null.
    o.customConfigLines = std::vector<std::string>{"r_VSync = 0", "", "e_\xE9"};
    o.customConfigUsed = true;
    // Run 1 is skipped and holds an empty text, a text that is no number, and 1e20 with no whole.
    // Runs 2 and 3 are counted, so their averages 40.25 and 41.75 feed the statistics.
    // Comma-decimal texts such as "-0,5" keep their spelling beside the value -0.5, and 3e9 has no
    // whole because it is beyond a 32-bit int.
    r.resolutions.push_back(MakeResolutionResult(
        "custom", "1366", "768",
        {Played(1, true, Value("", std::nullopt, std::nullopt),
                Value("x", std::nullopt, std::nullopt),
                Value("100000000000000000000", 1e20, std::nullopt)),
         Played(2, false, Value("-0,5", -0.5, 0), Value("40,25", 40.25, 40),
                Value("3000000000", 3e9, std::nullopt)),
         Played(3, false, Value("0", 0, 0), Value("41.75", 41.75, 42), Value("9", 9, 9))}));
    return r;
}

// A result without an identifier (the system gave no random bytes) and
// without what the run could not tell of the game and the driver.
ResultRecord RecordWithoutNewFacts() {
    // A cleared identifier is written as null, while the three cleared facts are written as empty
    // texts.
    ResultRecord r = SmallRecord();
    r.resultId.clear();
    r.gameVersion.clear();
    r.gameBitness.clear();
    r.graphicsDriverVersion.clear();
    return r;
}

// All three records must survive a round trip, the empty facts and the null identifier included.
TEST(ReadResultJson, GivesBackWhatWasWritten) {
    for (const ResultRecord& written : {SmallRecord(), FullRecord(), RecordWithoutNewFacts()}) {
        const std::string json = ResultJson(written);
        // The file name only shows up in error messages.
        const ResultReadResult read = ReadResultJson(json, "r.json");
        // ASSERT stops the case before an empty record is dereferenced, and it prints the reader's
        // message.
        ASSERT_TRUE(read.record) << read.error;
        EXPECT_EQ(read.error, "");
        ExpectSameRecord(*read.record, written);
        // Writing what was read gives the same bytes again.
        EXPECT_EQ(ResultJson(*read.record), json);
    }
}

// The writer emits UTF-8: 0xE9 becomes C3 A9, 0xD7 becomes C3 97, and CR LF inside a text is
// escaped rather than written raw.
TEST(ResultJson, TextsAreUtf8) {
    const std::string json = ResultJson(FullRecord());
    EXPECT_NE(json.find("ATI Radeon\xC2\xAE HD 3870 \xE2\x80\x93 512 MB"), std::string::npos);
    EXPECT_NE(json.find("\"graphics_driver_version\": \"8.501.0.0 \xE2\x80\x93 Catalyst\xC2\xAE\""),
              std::string::npos);
    EXPECT_NE(json.find("\"note\": \"caf\xC3\xA9 <test> 1024\xC3\x97"
                        "768\\r\\nsecond line\""),
              std::string::npos);
}

// A copy of the small file with one part replaced.
std::string Edited(const std::string& from, const std::string& to) {
    // Replaces only the first occurrence, so patterns are picked for where they first appear. For
    // example, the first "value": 38.18 is run 2's average and the first "skipped": false is run
    // 2's flag. The check names any pattern that is not found.
    std::string json = kSmallJson;
    const std::size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    json.replace(at, from.size(), to);
    return json;
}

// Each pattern includes the surrounding newline and indentation, so it can only match a whole
// line. The driver line has no trailing comma because it is the system object's last field.
TEST(ResultJson, UnknownFactsAreWrittenEmptyAndAMissingIdentifierAsNull) {
    const std::string json = ResultJson(RecordWithoutNewFacts());
    for (const char* line :
         {"\n  \"result_id\": null,\n", "\n  \"game_version\": \"\",\n",
          "\n  \"game_bitness\": \"\",\n", "\n    \"graphics_driver_version\": \"\"\n"}) {
        EXPECT_NE(json.find(line), std::string::npos) << line;
    }
}

// Without the given lines: what a file of an earlier Framewright holds.
std::string Without(std::string json, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::size_t at = json.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        if (at != std::string::npos) {
            json.erase(at, line.size());
        }
    }
    return json;
}

// Each case names the four facts the reader must return; the rest has to equal the small record.
TEST(ReadResultJson, FilesWithoutTheIdentifierGameOrDriverStillRead) {
    struct Case {
        const char* name;
        std::string text;
        const char* id;
        const char* gameVersion;
        const char* bitness;
        const char* driver;
    };
    const std::string small = kSmallJson;
    // The line carries its indentation and newline, so removing it leaves valid JSON.
    const std::string idLine = "  \"result_id\": \"0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b\",\n";
    const std::string gameLines =
        "  \"game_version\": \"1.1.1.6156\",\n  \"game_bitness\": \"32\",\n";
    // Starts with the comma of the field before it, because this is the last field of system;
    // removing it leaves graphics_card last and without a dangling comma.
    const std::string driverLine = ",\n    \"graphics_driver_version\": \"6.14.11.7516\"";
    // A missing field and null both read as an empty text, and an identifier in capitals reads
    // back in lower case.
    const Case cases[] = {
        {"an earlier Framewright's file", Without(small, {idLine, gameLines, driverLine}), "", "",
         "", ""},
        {"no identifier only", Without(small, {idLine}), "", "1.1.1.6156", "32", "6.14.11.7516"},
        {"identifier null", Edited("\"0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b\"", "null"), "",
         "1.1.1.6156", "32", "6.14.11.7516"},
        {"game facts null",
         Edited("\"game_version\": \"1.1.1.6156\",\n  \"game_bitness\": \"32\"",
                "\"game_version\": null,\n  \"game_bitness\": null"),
         "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b", "", "", "6.14.11.7516"},
        {"identifier in capitals",
         Edited("0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b", "0F8E3B6C-2A41-4D9E-9B7A-5C1D2E3F4A5B"),
         "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b", "1.1.1.6156", "32", "6.14.11.7516"},
        {"the 64-bit game", Edited("\"game_bitness\": \"32\"", "\"game_bitness\": \"64\""),
         "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b", "1.1.1.6156", "64", "6.14.11.7516"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultReadResult read = ReadResultJson(c.text, "r.json");
        ASSERT_TRUE(read.record) << read.error;
        EXPECT_EQ(read.record->resultId, c.id);
        EXPECT_EQ(read.record->gameVersion, c.gameVersion);
        EXPECT_EQ(read.record->gameBitness, c.bitness);
        EXPECT_EQ(read.record->graphicsDriverVersion, c.driver);
        // Everything else is the small record's.
        ResultRecord expected = SmallRecord();
        expected.resultId = c.id;
        expected.gameVersion = c.gameVersion;
        expected.gameBitness = c.bitness;
        expected.graphicsDriverVersion = c.driver;
        ExpectSameRecord(*read.record, expected);
    }
}

// Each error has to start with the fixed prefix naming the path and contain the case's reason
// somewhere after it.
TEST(ReadResultJson, DamagedForeignOrNewerFilesGiveAnErrorNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::string small = kSmallJson;
    // Byte positions count from 1, so "<html>" fails at byte 1, and a stray "}" after a complete
    // document also counts as damage. Version 0 is out of range, 2 is newer, and "1" as text is
    // not a whole number. 4294967296 does not fit the 32-bit whole. Identifiers are checked for
    // length, hex digits and hyphen places, and invalid UTF-8 is rejected by the JSON parse
    // itself.
    const Case cases[] = {
        {"cut short", small.substr(0, small.size() / 2), "it is cut short"},
        {"empty", "", "it is empty"},
        {"not JSON", "<html><body>result</body></html>", "it is damaged (no JSON at byte 1)"},
        {"trailing garbage", small + "}", "it is damaged (no JSON at byte"},
        {"foreign JSON", R"({"name": "settings", "version": 1})", "it is not a Framewright result"},
        {"a list", "[1, 2, 3]", "it is not a Framewright result"},
        {"another format", Edited("framewright-result", "framewright-plan"),
         "it is not a Framewright result"},
        {"newer version", Edited("\"format_version\": 1", "\"format_version\": 2"),
         "it was written by a newer Framewright (format version 2; this one reads up to 1)"},
        {"version zero", Edited("\"format_version\": 1", "\"format_version\": 0"),
         "format_version is out of range"},
        {"version as text", Edited("\"format_version\": 1", "\"format_version\": \"1\""),
         "format_version is missing or no whole number"},
        {"missing part", Edited("\"ended\"", "\"finished\""), "it is damaged: ended is missing"},
        {"text for a number", Edited("\"quality_level\": 3", "\"quality_level\": \"3\""),
         "it is damaged: options.quality_level is not a whole number"},
        {"bad date", Edited("2008-12-09T14:30:05", "2008-13-09T14:30:05"),
         "it is damaged: started is not a date and time"},
        {"seven rows", Edited("false,\n      true,", "true,"),
         "options.resolution_rows does not hold eight rows"},
        {"counted run without average", Edited("\"value\": 38.18", "\"value\": null"),
         "resolutions[0].runs[1] is counted but has no average"},
        {"counted average out of range", Edited("\"value\": 38.18", "\"value\": 1e300"),
         "resolutions[0].runs[1].average.value is out of range"},
        {"whole out of range", Edited("\"whole\": 38", "\"whole\": 4294967296"),
         "resolutions[0].runs[1].average.whole is out of range"},
        {"no counted run", Edited("\"skipped\": false", "\"skipped\": true"),
         "resolutions[0] holds no counted run"},
        {"broken UTF-8", Edited("Windows XP", "Windows \xC3("), "it is damaged (no JSON at byte"},
        {"runs not a list", Edited("\"runs\": [", "\"runs\": 5, \"x\": ["),
         "it is damaged: resolutions[0].runs is not a list"},
        {"identifier cut short", Edited("5c1d2e3f4a5b\"", "5c1d2e3f4a5\""),
         "it is damaged: result_id is not a result identifier"},
        {"identifier with a letter beyond f", Edited("0f8e3b6c", "0f8e3b6g"),
         "it is damaged: result_id is not a result identifier"},
        {"identifier with a hyphen moved", Edited("0f8e3b6c-2a41", "0f8e3b6c2-a41"),
         "it is damaged: result_id is not a result identifier"},
        {"identifier empty", Edited("\"0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b\"", "\"\""),
         "it is damaged: result_id is not a result identifier"},
        {"identifier a number", Edited("\"0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b\"", "7"),
         "it is damaged: result_id is not a text"},
        {"game of another width", Edited("\"game_bitness\": \"32\"", "\"game_bitness\": \"86\""),
         "it is damaged: game_bitness is neither \"32\" nor \"64\""},
        {"bitness as a number", Edited("\"game_bitness\": \"32\"", "\"game_bitness\": 32"),
         "it is damaged: game_bitness is not a text"},
        {"game version a number",
         Edited("\"game_version\": \"1.1.1.6156\"", "\"game_version\": 1.2"),
         "it is damaged: game_version is not a text"},
        {"driver version a list",
         Edited("\"graphics_driver_version\": \"6.14.11.7516\"",
                "\"graphics_driver_version\": [\"6\"]"),
         "it is damaged: system.graphics_driver_version is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Backslashes in the path appear in the message as they are.
        const ResultReadResult read = ReadResultJson(c.text, "C:\\Results\\result_1.json");
        EXPECT_FALSE(read.record);
        // An rfind from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(
            read.error.rfind("The result file C:\\Results\\result_1.json cannot be read: ", 0), 0u)
            << read.error;
        // A substring search, so the "no JSON at byte" cases need not fix the byte number.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

// Builds depth levels around a 1: Nested(2, '[', ']') gives "[[1]]" and Nested(2, '{', '}') gives
// {"a": {"a": 1}}.
std::string Nested(int depth, char open, char close) {
    std::string value;
    for (int i = 0; i < depth; ++i) {
        value += open == '{' ? "{\"a\": " : std::string(1, open);
    }
    value += "1";
    value += std::string(static_cast<std::size_t>(depth), close);
    return value;
}

// Both readers must refuse with the very same message, even where the depth hides in a field they
// would otherwise ignore.
TEST(ReadResultJson, DeepNestingIsRefusedByEveryReader) {
    // A file of 60 KB nested 30,000 deep, and the same depth in every place
    // a reader looks: the whole record, the list's summary and the list.
    const std::string limit = "its values nest deeper than 64 levels";
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    };
    // The note sits in options inside the root, levels 1 and 2, so x's value begins at level 3.
    // Nested(62) reaches level 64 and is allowed; Nested(63) reaches 65 and is refused. The depth
    // error wins even over a cut-short file or an unknown leading field.
    const Case cases[] = {
        {"lists at the top", Nested(30000, '[', ']'), true},
        {"objects at the top", Nested(30000, '{', '}'), true},
        {"lists in the runs",
         Edited("\"runs\": [", "\"deep\": " + Nested(30000, '[', ']') + ", \"runs\": ["), true},
        {"objects in the options",
         Edited("\"options\": {", "\"options\": {\"deep\": " + Nested(30000, '{', '}') + ","),
         true},
        {"an unknown field before the rest",
         Edited("\"format\": \"framewright-result\",",
                "\"x\": " + Nested(30000, '[', ']') + ", \"format\": \"framewright-result\","),
         true},
        {"cut short while deep", std::string(30000, '['), true},
        // The file's own levels count: the root holds the depth's first level.
        {"one level too deep",
         Edited("\"note\": \"\"", "\"note\": \"\", \"x\": " + Nested(63, '[', ']')), true},
        {"as deep as allowed",
         Edited("\"note\": \"\"", "\"note\": \"\", \"x\": " + Nested(62, '[', ']')), false},
        // Brackets inside texts are no nesting, escaped quotes included.
        {"brackets in a text",
         Edited("\"note\": \"\"", "\"note\": \"\\\"" + std::string(30000, '[') + "\""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultReadResult read = ReadResultJson(c.text, "result_1.json");
        const ResultSummaryRead summary = ReadResultSummary(c.text, "result_1.json");
        // The refusal text is checked exactly: prefix, "it is damaged: ", the limit, and a closing
        // full stop.
        if (c.refused) {
            EXPECT_FALSE(read.record);
            EXPECT_EQ(read.error, "The result file result_1.json cannot be read: it is damaged: " +
                                      limit + ".");
            EXPECT_FALSE(summary.summary);
            EXPECT_EQ(summary.error, read.error);
        } else {
            EXPECT_TRUE(read.record) << read.error;
            EXPECT_TRUE(summary.summary) << summary.error;
        }
    }
}

// The unknown object comes before format, and reading still succeeds with the normal statistics.
TEST(ReadResultJson, OlderFieldsOrderAndUnknownFieldsDoNotMatter) {
    // Another writer may order fields differently and add its own.
    std::string json =
        Edited("\"format\": \"framewright-result\",",
               "\"extra\": {\"by\": \"a script\"}, \"format\": \"framewright-result\",");
    const ResultReadResult read = ReadResultJson(json, "r.json");
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->resolutions[0].statistics.count, 1);
}

// The file's mean of 99.0 is ignored; 38.18 is recomputed from the one counted run.
TEST(ReadResultJson, StatisticsComeFromTheRunsNotFromTheFile) {
    const ResultReadResult read =
        ReadResultJson(Edited("\"mean\": 38.18", "\"mean\": 99.0"), "r.json");
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_DOUBLE_EQ(read.record->resolutions[0].statistics.mean, 38.18);
}

// Fixed places with zero padding; a space separator, hour 24, month 0, an unpadded month, a
// trailing Z and letters in the year are all refused.
TEST(IsoDateTime, WritesAndReadsFixedPlaces) {
    EXPECT_EQ(IsoDateTime(DateTime{2008, 1, 2, 3, 4, 5}), "2008-01-02T03:04:05");
    const auto when = ParseIsoDateTime("2026-12-31T23:59:59");
    ASSERT_TRUE(when);
    EXPECT_EQ(IsoDateTime(*when), "2026-12-31T23:59:59");
    for (const char* bad : {"2026-12-31 23:59:59", "2026-12-31T24:00:00", "2026-00-10T10:00:00",
                            "2026-1-31T10:00:00", "2026-12-31T10:00:00Z", "abcd-12-31T10:00:00"}) {
        EXPECT_FALSE(ParseIsoDateTime(bad)) << bad;
    }
}

// A field gets quotes when it holds a comma, a quote or a line break, and inner quotes are
// doubled; an empty field stays empty.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField("38.18"), "38.18");
    EXPECT_EQ(CsvField("38,18"), "\"38,18\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\r\nlines"), "\"two\r\nlines\"");
    EXPECT_EQ(CsvField(""), "");
}

// CRLF line ends and one row for every played repetition, skipped ones included. The logged texts
// come first, then the numbers, then the wholes, and a missing number leaves its column empty.
// Numbers use the shortest spelling, so 1e20 is written as 100000000000000000000, and
// comma-decimal texts get quotes.
TEST(ResultCsv, OneRowPerPlayedRepetition) {
    const std::string expected =
        "result,resolution,size,repetition,skipped,minimum_text,average_text,maximum_text,"
        "minimum,average,maximum,minimum_whole,average_whole,maximum_whole\r\n"
        "143005__09_12_2008,1024,1024 x 768,1,true,20.91,32.63,40.19,20.91,32.63,40.19,21,33,40\r\n"
        "143005__09_12_2008,1024,1024 x 768,2,false,21.5,38.18,44.06,21.5,38.18,44.06,22,38,44\r\n"
        "143005__09_12_2008,custom,1366 x 768,1,true,,x,100000000000000000000,,,"
        "100000000000000000000,,,\r\n"
        "143005__09_12_2008,custom,1366 x 768,2,false,\"-0,5\",\"40,25\",3000000000,-0.5,40.25,"
        "3000000000,0,40,\r\n"
        "143005__09_12_2008,custom,1366 x 768,3,false,0,41.75,9,0,41.75,9,0,42,9\r\n";
    EXPECT_EQ(ResultCsv(FullRecord()), expected);
}

// The only hint of 64 bits in the inputs is the Bin64 folder of BinPath. The driver version comes
// from the fake sources, which record exactly one query.
TEST(StartResultRecord, NamesTheRunTheGameItStartsAndTheDriver) {
    GameInstall install;
    install.InstallDir = "C:\\Games\\Crysis\\";
    install.BinPath = "C:\\Games\\Crysis\\Bin64\\";
    install.GameVersion = "1.1.1.6115";
    FakeSystemSources sources;
    sources.adapterDriverVersion = "8.14.10.0678";
    const DateTime started{2008, 12, 9, 14, 30, 5};

    const ResultRecord record = StartResultRecord("143005__09_12_2008", started, install, sources);

    EXPECT_EQ(record.timestamp, "143005__09_12_2008");
    EXPECT_EQ(IsoDateTime(record.started), "2008-12-09T14:30:05");
    EXPECT_EQ(record.gameVersion, "1.1.1.6115");
    EXPECT_EQ(record.gameBitness, "64");
    EXPECT_EQ(record.graphicsDriverVersion, "8.14.10.0678");
    // The identifier waits for the finished run.
    EXPECT_EQ(record.resultId, "");
    EXPECT_EQ(sources.calls, std::vector<std::string>{"AdapterDriverVersion"});
}

// Request options are copied, while the mode, demo and renderer titles come from the facts.
TEST(MakeResultOptions, CarriesEveryOptionOfTheRequestAndTheRunsFacts) {
    RunRequest q;
    q.mode = BenchMode::Cpu;
    q.rows = {true, false, false, true, false, false, false, true};
    q.customSize = true;
    q.customWidth = "1366";
    q.customHeight = "768";
    q.qualityLevel = 2;
    q.markedQuality = 4;
    q.aaItem = 3;
    q.afItem = 4;
    q.aaText = "8x";
    q.afText = "16x";
    q.renderer = "2";
    q.demoItem = 2;
    q.cpuDemoItem = 1;
    q.customDemoPath = "D:\\d.tmd";
    q.levelName = "ice";
    q.runsVga = 4;
    q.runsCpu = 3;
    q.skipFirst = true;
    q.multiGpu = true;
    q.boost = true;
    q.randomExe = true;
    q.screenshot = true;
    q.screenshotFrame = 321;
    q.note = "n";
    q.useCustomConfig = true;
    q.customConfigPath = "C:\\c.cfg";
    q.customConfigFound = true;
    q.customConfigLines = std::vector<std::string>{"a", "b"};
    q.resultsFolder = "C:\\R\\";
    q.programVersion = "9.9";
    // The last two facts, 3 and true, match the expected runCount and customConfigUsed; the
    // request's resultsFolder and programVersion appear nowhere in the expected options.
    const RunFacts facts{"CPU benchmark", "Crytek Island", "DirectX 10", 3, true};

    ResultOptions expected;
    expected.mode = BenchMode::Cpu;
    expected.modeTitle = "CPU benchmark";
    expected.rows = q.rows;
    expected.customSize = true;
    expected.customWidth = "1366";
    expected.customHeight = "768";
    expected.qualityLevel = 2;
    expected.markedQuality = 4;
    expected.aaItem = 3;
    expected.afItem = 4;
    expected.aaText = "8x";
    expected.afText = "16x";
    expected.renderer = "2";
    expected.rendererTitle = "DirectX 10";
    expected.demoItem = 2;
    expected.cpuDemoItem = 1;
    expected.customDemoPath = "D:\\d.tmd";
    expected.levelName = "ice";
    expected.demoTitle = "Crytek Island";
    expected.runsVga = 4;
    expected.runsCpu = 3;
    expected.runCount = 3;
    expected.skipFirst = true;
    expected.multiGpu = true;
    expected.boost = true;
    expected.randomExe = true;
    expected.screenshot = true;
    expected.screenshotFrame = 321;
    expected.note = "n";
    expected.useCustomConfig = true;
    expected.customConfigPath = "C:\\c.cfg";
    expected.customConfigFound = true;
    expected.customConfigLines = std::vector<std::string>{"a", "b"};
    expected.customConfigUsed = true;
    EXPECT_EQ(MakeResultOptions(q, facts), expected);
}

// A demo too short for the engine to measure: its log keeps the start values.
TEST(ResultFiles, ExtremesTheEngineDidNotMeasureAreNullInJsonAndEmptyInCsv) {
    // Min 10000.00 and Max -10000.00 at frame 0 are the values the log keeps when the engine
    // measured nothing.
    TraceLog trace;
    const std::string log =
        "==\r\nTimeDemo Play Started , (Total Frames: 20, Recorded Time: 1.10s)\r\n"
        "!TimeDemo Run 0 Finished.\r\n    Play Time: 0.64s, Average FPS: 31.40\r\n"
        "    Min FPS: 10000.00 at frame 0, Max FPS: -10000.00 at frame 0\r\n"
        "    Average Tri/Sec: 1, Tri/Frame: 1\r\n    Recorded/Played Tris ratio: 1.00\r\n"
        "TimeDemo Play Ended, (1 Runs Performed)\r\n==\r\n";
    const CollectOutput out = ParseDemoResults({"d.log", log, 1, '.'}, trace);
    ASSERT_EQ(out.status, CollectStatus::Complete);
    ResultRecord record = SmallRecord();
    record.resolutions = {MakeResolutionResult("1024", "", "", out.playedRuns)};

    // Parsed with nlohmann so nulls can be checked field by field instead of as bytes.
    const nlohmann::json json = nlohmann::json::parse(ResultJson(record));
    const nlohmann::json& run = json["resolutions"][0]["runs"][0];
    for (const char* which : {"minimum", "maximum"}) {
        SCOPED_TRACE(which);
        EXPECT_TRUE(run[which]["value"].is_null());
        EXPECT_TRUE(run[which]["whole"].is_null());
    }
    EXPECT_EQ(run["minimum"]["text"], "10000.00");
    EXPECT_EQ(run["average"]["value"], 31.4);
    EXPECT_EQ(json["resolutions"][0]["statistics"]["mean"], 31.4);

    const std::string csv = ResultCsv(record);
    // The texts stay as logged, the minimum and maximum numbers and wholes are empty, and the
    // average appears as 31.4 with whole 31.
    EXPECT_NE(csv.find("\r\n143005__09_12_2008,1024,1024 x 768,1,false,10000.00,31.40,-10000.00,"
                       ",31.4,,,31,\r\n"),
              std::string::npos)
        << csv;

    // Read back, the run is still counted and its extremes still unmeasured.
    const ResultReadResult back = ReadResultJson(ResultJson(record), "r.json");
    ASSERT_TRUE(back.record) << back.error;
    const PlayedRun& read = back.record->resolutions[0].runs[0];
    EXPECT_FALSE(read.minimum.exact);
    EXPECT_FALSE(read.maximum.whole);
    EXPECT_EQ(back.record->resolutions[0].statistics.count, 1);
}

}  // namespace
}  // namespace fw
