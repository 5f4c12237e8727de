/*
 * Builds the result body the hub tests upload. SoundResult fills the top-level fields, a system
 * block, the options and two resolutions, each with three runs made by Run, whose figures come
 * from Value. Only the graphics card and the average vary. The result_id is fixed, so a caller
 * that needs several distinct results overwrites it.
 */
#include "hub_fixture.h"

namespace fw::hub::test {
namespace {

// Each figure comes in three forms: two-decimal text, the raw number, and a whole number made by
// adding 0.5 and truncating. For example, 38.18 gives "38.18", 38.18 and 38.
Json Value(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return Json{{"text", text}, {"value", v}, {"whole", static_cast<int>(v + 0.5)}};
}

// Minimum and maximum sit 10 below and 6 above the average, so they follow whatever average the
// run is given.
Json Run(int repetition, bool skipped, double average) {
    return Json{{"repetition", repetition},
                {"skipped", skipped},
                {"minimum", Value(average - 10)},
                {"average", Value(average)},
                {"maximum", Value(average + 6)}};
}

}  // namespace

Json SoundResult(const std::string& gpu, double average) {
    Json r;
    r["format"] = "framewright-result";
    r["format_version"] = 1;
    r["result_id"] = "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b";
    r["program_version"] = "1.0.0.0";
    r["timestamp"] = "143005__09_12_2008";
    r["started"] = "2008-12-09T14:30:05";
    r["ended"] = "2008-12-09T14:33:41";
    r["game_version"] = "1.1.1.6156";
    r["game_bitness"] = "64";
    r["system"] = {{"operating_system", "Windows XP"},
                   {"system_memory", "2048 MB"},
                   {"cpu", "Intel(R) Core(TM)2 CPU"},
                   {"cpu_speed", "2400"},
                   {"graphics_card", gpu},
                   {"graphics_driver_version", "6.14.11.7516"}};
    r["options"] = {{"kind", "vga"},
                    {"kind_title", "VGA benchmark"},
                    {"resolution_rows", {false, true, true, false, false, false, false, false}},
                    {"custom_size", false},
                    {"custom_width", ""},
                    {"custom_height", ""},
                    {"quality_level", 3},
                    {"marked_quality", 3},
                    {"anti_aliasing_item", 0},
                    {"anti_aliasing", "No AA"},
                    {"filtering_item", 0},
                    {"filtering", "No AF"},
                    {"renderer", "1"},
                    {"renderer_title", "DirectX 9"},
                    {"demo_item", 0},
                    {"cpu_demo_item", -1},
                    {"custom_demo_path", ""},
                    {"level_name", ""},
                    {"demo_title", "Crytek Built-in"},
                    {"runs_vga", 3},
                    {"runs_cpu", 1},
                    {"run_count", 3},
                    {"skip_first", true},
                    {"multi_gpu", false},
                    {"boost", false},
                    {"random_exe", false},
                    {"screenshot", false},
                    {"screenshot_frame", 1},
                    {"note", ""},
                    {"use_custom_config", false},
                    {"custom_config_path", ""},
                    {"custom_config_found", false},
                    {"custom_config_lines", nullptr},
                    {"custom_config_used", false}};
    // The first run of each size is skipped, so the counted means are average + 0.1 at 1024 x 768
    // and average - 8.05 at 1280 x 1024. With average 41 these are 41.1 and 32.95.
    r["resolutions"] = Json::array(
        {{{"tag", "1024"},
          {"size", "1024 x 768"},
          {"runs",
           {Run(1, true, average - 5), Run(2, false, average), Run(3, false, average + 0.2)}}},
         {{"tag", "1280"},
          {"size", "1280 x 1024"},
          {"runs",
           {Run(1, true, average - 12), Run(2, false, average - 8),
            Run(3, false, average - 8.1)}}}});
    return r;
}

}  // namespace fw::hub::test
