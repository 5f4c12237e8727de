#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "result_record_builders.h"
#include "results/result_file.h"
#include "results/result_id.h"
#include "share/share_payload.h"

namespace fw::testing {
namespace {

using Json = nlohmann::ordered_json;

// A result that carries everything that could name its person or machine.
std::string PersonalResult() {
    ResultRecord record = MakeRecord({{"1024", {38.2, 38.4}}});
    record.resultId = "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b";
    record.options.note = "Alice's rig, desk 4";
    record.options.customDemoPath = "C:\\Users\\alice\\Demos\\mine.tmd";
    record.options.useCustomConfig = true;
    record.options.customConfigPath = "C:\\Users\\alice\\my.cfg";
    Json file = Json::parse(ResultJson(record));
    // Fields a later Framewright might add; unknown here, so they stay home.
    file["host_name"] = "ALICE-PC";
    file["system"]["serial_number"] = "SN-1234";
    file["options"]["user_name"] = "alice";
    file["resolutions"][0]["machine_path"] = "C:\\Users\\alice";
    return file.dump(2);
}

// What leaves the PC, field by field, with and without the note.
TEST(SharePayload, RemovesWhatNamesThePersonOrTheMachine) {
    struct Case {
        const char* pointer;
        Json withoutNote;  // null: the field is gone
        Json withNote;
    };
    const Case cases[] = {
        {"/options/note", "", "Alice's rig, desk 4"},
        {"/options/custom_demo_path", "", ""},
        {"/options/custom_config_path", "", ""},
        {"/host_name", nullptr, nullptr},
        {"/system/serial_number", nullptr, nullptr},
        {"/options/user_name", nullptr, nullptr},
        {"/resolutions/0/machine_path", nullptr, nullptr},
        // What the hub compares stays as it was.
        {"/result_id", "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b",
         "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b"},
        {"/system/graphics_card", "GeForce 8800 GT - 512 MB", "GeForce 8800 GT - 512 MB"},
        {"/system/cpu", "Core 2 Duo", "Core 2 Duo"},
        {"/options/use_custom_config", true, true},
        {"/options/quality_level", 3, 3},
        {"/resolutions/0/runs/1/average/value", 38.2, 38.2},
    };
    const std::string file = PersonalResult();
    for (bool includeNote : {false, true}) {
        const SharePayload payload = MakeSharePayload(file, "result.json", includeNote);
        ASSERT_EQ(payload.error, "");
        const Json sent = Json::parse(payload.body);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pointer) + (includeNote ? " with note" : " without note"));
            const Json::json_pointer pointer(c.pointer);
            const Json& expected = includeNote ? c.withNote : c.withoutNote;
            if (expected.is_null()) {
                EXPECT_FALSE(sent.contains(pointer));
            } else {
                ASSERT_TRUE(sent.contains(pointer));
                EXPECT_EQ(sent.at(pointer), expected);
            }
        }
        EXPECT_EQ(payload.body.find("alice"), std::string::npos);
        EXPECT_EQ(payload.key, "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b");
        // The result is still one the program (and so the hub) reads whole.
        EXPECT_TRUE(ReadResultJson(payload.body, "sent.json").record.has_value());
    }
}

// Only results go: anything else is refused with the reader's sentence.
TEST(SharePayload, RefusesWhatIsNoResult) {
    for (const char* text : {"", "{", "[]", "{\"format\": \"something else\"}"}) {
        SCOPED_TRACE(text);
        const SharePayload payload = MakeSharePayload(text, "result_x.json", false);
        EXPECT_TRUE(payload.body.empty());
        EXPECT_TRUE(payload.key.empty());
        EXPECT_NE(payload.error.find("result_x.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace fw::testing
