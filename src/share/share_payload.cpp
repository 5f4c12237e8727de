#include "share/share_payload.h"

#include <array>
#include <nlohmann/json.hpp>

#include "results/result_file.h"
#include "results/result_id.h"

namespace fw {

namespace {

using Json = nlohmann::ordered_json;

// The fields the result format knows, level by level. Anything else a file
// holds stays on the PC: a later field cannot leave before someone decided it
// may.
constexpr std::array kTopFields = {
    "format", "format_version", "result_id",    "program_version", "timestamp", "started",
    "ended",  "game_version",   "game_bitness", "system",          "options",   "resolutions",
};
constexpr std::array kSystemFields = {
    "operating_system", "system_memory", "cpu",
    "cpu_speed",        "graphics_card", "graphics_driver_version",
};
constexpr std::array kOptionFields = {
    "kind",
    "kind_title",
    "resolution_rows",
    "custom_size",
    "custom_width",
    "custom_height",
    "quality_level",
    "marked_quality",
    "anti_aliasing_item",
    "anti_aliasing",
    "filtering_item",
    "filtering",
    "renderer",
    "renderer_title",
    "demo_item",
    "cpu_demo_item",
    "custom_demo_path",
    "level_name",
    "demo_title",
    "runs_vga",
    "runs_cpu",
    "run_count",
    "skip_first",
    "multi_gpu",
    "boost",
    "random_exe",
    "screenshot",
    "screenshot_frame",
    "note",
    "use_custom_config",
    "custom_config_path",
    "custom_config_found",
    "custom_config_lines",
    "custom_config_used",
};
constexpr std::array kResolutionFields = {"tag", "size", "runs", "statistics"};

// Folder paths name the user (C:\Users\NAME\...) and the machine's layout.
// They stay in the file, empty, so that every reader still finds them.
constexpr std::array kPathFields = {"custom_demo_path", "custom_config_path"};

template <std::size_t N>
void KeepOnly(Json& object, const std::array<const char*, N>& known) {
    if (!object.is_object()) {
        return;
    }
    Json kept = Json::object();
    for (auto& [name, value] : object.items()) {
        for (const char* field : known) {
            if (name == field) {
                kept[name] = value;
                break;
            }
        }
    }
    object = std::move(kept);
}

}  // namespace

SharePayload MakeSharePayload(std::string_view resultFile, const std::string& fileName,
                              bool includeNote) {
    SharePayload payload;
    // Only a result this program reads whole is sent: the hub would refuse
    // anything else, and the outbox would keep it for ever.
    ResultReadResult read = ReadResultJson(resultFile, fileName);
    if (!read.record) {
        payload.error = read.error;
        return payload;
    }
    Json root = Json::parse(resultFile, nullptr, false);
    if (!root.is_object()) {
        payload.error = read.error;
        return payload;
    }
    KeepOnly(root, kTopFields);
    KeepOnly(root["system"], kSystemFields);
    Json& options = root["options"];
    KeepOnly(options, kOptionFields);
    for (const char* path : kPathFields) {
        options[path] = "";
    }
    if (!includeNote) {
        options["note"] = "";
    }
    for (Json& resolution : root["resolutions"]) {
        KeepOnly(resolution, kResolutionFields);
    }
    payload.body = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    ResultReadResult sent = ReadResultJson(payload.body, fileName);
    if (!sent.record) {
        payload.body.clear();
        payload.error = sent.error;
        return payload;
    }
    payload.key = ResultKey(*sent.record, payload.body);
    return payload;
}

}  // namespace fw
