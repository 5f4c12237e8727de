/*
 * These tests check CheckUpload, which reads an uploaded body and either fills check.upload or
 * leaves it empty and fills check.error. A filled upload carries the identity, driver and game
 * versions, body hash, and a record whose statistics are recomputed from the runs. An error
 * carries a status, a field path and a reason: 400 for bodies that are not readable JSON or nest
 * too deeply, 422 for JSON that breaks a rule. Each test starts from SoundResult and changes one
 * thing. JsonDepth, the bracket depth count, is checked on its own.
 */
#include <gtest/gtest.h>

#include "hub/upload_check.h"
#include "hub_fixture.h"

namespace fw::hub {
namespace {

using test::Json;
using test::SoundResult;

TEST(HubUploadCheck, SoundResultPassesWithItsFacts) {
    const UploadCheck check = CheckUpload(SoundResult().dump());
    ASSERT_TRUE(check.upload) << check.error.field << " " << check.error.reason;
    // The identity is "result_id:" followed by the uuid in lower case.
    EXPECT_EQ(check.upload->identity, "result_id:0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b");
    EXPECT_EQ(check.upload->driverVersion, "6.14.11.7516");
    EXPECT_EQ(check.upload->gameVersion, "1.1.1.6156");
    EXPECT_EQ(check.upload->gameBits, "64");
    ASSERT_EQ(check.upload->record.resolutions.size(), 2u);
    // Two counted runs at 1024 x 768: 38.18 and 38.38.
    EXPECT_NEAR(check.upload->record.resolutions[0].statistics.mean, 38.28, 1e-9);
    // The identifier in upper case names the same result.
    Json upper = SoundResult();
    upper["result_id"] = "0F8E3B6C-2A41-4D9E-9B7A-5C1D2E3F4A5B";
    const UploadCheck same = CheckUpload(upper.dump());
    ASSERT_TRUE(same.upload) << same.error.reason;
    EXPECT_EQ(same.upload->identity, check.upload->identity);
}

// Without a uuid, the identity is "sha256:" followed by the body hash. Missing optional fields
// become empty strings.
TEST(HubUploadCheck, ResultWithoutIdentifierIsNamedByItsContent) {
    Json r = SoundResult();
    r.erase("result_id");
    r.erase("game_version");
    r.erase("game_bitness");
    r["system"].erase("graphics_driver_version");
    const std::string body = r.dump();
    const UploadCheck check = CheckUpload(body);
    ASSERT_TRUE(check.upload) << check.error.reason;
    EXPECT_EQ(check.upload->identity.substr(0, 7), "sha256:");
    EXPECT_EQ(check.upload->identity, "sha256:" + check.upload->bodyHash);
    EXPECT_EQ(check.upload->driverVersion, "");
    // A null identifier is the same as none.
    r["result_id"] = nullptr;
    ASSERT_TRUE(CheckUpload(r.dump()).upload);
}

TEST(HubUploadCheck, StatisticsInTheFileAreNotBelieved) {
    Json r = SoundResult();
    // The file's count of 9 and mean of 999 are ignored. Both are recomputed from the two counted
    // runs.
    r["resolutions"][0]["statistics"] = {{"count", 9}, {"mean", 999.0}};
    const UploadCheck check = CheckUpload(r.dump());
    ASSERT_TRUE(check.upload);
    EXPECT_EQ(check.upload->record.resolutions[0].statistics.count, 2);
    EXPECT_NEAR(check.upload->record.resolutions[0].statistics.mean, 38.28, 1e-9);
}

// One way of spoiling the sound result, and the status and field path the refusal must name.
struct SpoiltCase {
    const char* name;
    const char* pointer;  // JSON pointer of the field spoilt
    Json value;           // what it becomes; discarded means "removed"
    int status;
    const char* field;
};

// Each field wrong in each way it can be wrong, with the answer expected.
TEST(HubUploadCheck, EachSpoiltFieldIsRefusedWithItsName) {
    // A discarded value marks the field for removal rather than replacement.
    const Json removed = Json(Json::value_t::discarded);
    const std::vector<SpoiltCase> cases{
        {"format missing", "/format", removed, 422, "format"},
        {"another format", "/format", "other-result", 422, "format"},
        {"format version newer", "/format_version", 2, 422, "format_version"},
        {"format version zero", "/format_version", 0, 422, "format_version"},
        {"format version text", "/format_version", "1", 422, "format_version"},
        {"program version missing", "/program_version", removed, 422, "program_version"},
        {"started no date", "/started", "yesterday", 422, "started"},
        {"system missing", "/system", removed, 422, "system"},
        {"gpu a number", "/system/graphics_card", 5, 422, "system.graphics_card"},
        {"gpu far too long", "/system/graphics_card", std::string(300, 'x'), 422,
         "system.graphics_card"},
        {"driver a number", "/system/graphics_driver_version", 7, 422,
         "system.graphics_driver_version"},
        {"driver far too long", "/system/graphics_driver_version", std::string(300, 'x'), 422,
         "system.graphics_driver_version"},
        {"game version a number", "/game_version", 5, 422, "game_version"},
        {"game version far too long", "/game_version", std::string(300, 'x'), 422, "game_version"},
        {"result id no uuid", "/result_id", "abc", 422, "result_id"},
        {"result id a number", "/result_id", 12, 422, "result_id"},
        {"bitness 16", "/game_bitness", "16", 422, "game_bitness"},
        {"kind unknown", "/options/kind", "gpu", 422, "options.kind"},
        {"kind none", "/options/kind", "none", 422, "options.kind"},
        {"quality 0", "/options/quality_level", 0, 422, "options.quality_level"},
        {"quality 5", "/options/quality_level", 5, 422, "options.quality_level"},
        {"quality text", "/options/quality_level", "3", 422, "options.quality_level"},
        {"renderer 3", "/options/renderer", "3", 422, "options.renderer"},
        {"run count 0", "/options/run_count", 0, 422, "options.run_count"},
        {"run count 6", "/options/run_count", 6, 422, "options.run_count"},
        {"run count below runs played", "/options/run_count", 2, 422, "resolutions[0].runs"},
        {"note too long", "/options/note", std::string(5000, 'n'), 422, "options.note"},
        {"rows seven", "/options/resolution_rows",
         Json::array({true, true, true, true, true, true, true}), 422, "options.resolution_rows"},
        {"resolutions empty", "/resolutions", Json::array(), 422, "resolutions"},
        {"tag unknown", "/resolutions/0/tag", "999", 422, "resolutions[0].tag"},
        {"size twice", "/resolutions/1", SoundResult()["resolutions"][0], 422,
         "resolutions[1].tag"},
        {"size of another tag", "/resolutions/0/size", "800 x 600", 422, "resolutions[0].size"},
        {"custom size not numbers", "/resolutions/0/tag", "custom", 422, "options.custom_width"},
        {"runs empty", "/resolutions/0/runs", Json::array(), 422, "resolutions[0]"},
        {"repetition out of order", "/resolutions/0/runs/1/repetition", 3, 422,
         "resolutions[0].runs[1].repetition"},
        {"second run skipped", "/resolutions/0/runs/1/skipped", true, 422,
         "resolutions[0].runs[1].skipped"},
        {"minimum above average", "/resolutions/0/runs/1/minimum/value", 39.0, 422,
         "resolutions[0].runs[1].minimum.value"},
        {"average above maximum", "/resolutions/0/runs/1/average/value", 45.0, 422,
         "resolutions[0].runs[1].average.value"},
        {"negative average", "/resolutions/0/runs/2/average/value", -1.0, 422,
         "resolutions[0].runs[2].average.value"},
        {"implausible maximum", "/resolutions/0/runs/2/maximum/value", 5000.0, 422,
         "resolutions[0].runs[2].maximum.value"},
        {"average a text", "/resolutions/0/runs/1/average/value", "38", 422,
         "resolutions[0].runs[1].average.value"},
        {"counted run without average", "/resolutions/0/runs/1/average/value", nullptr, 422,
         "resolutions[0].runs[1]"},
    };
    // Removal erases the last key from its parent object, found through the pointer's parent. Any
    // other case writes the value at the pointer itself.
    for (const SpoiltCase& c : cases) {
        Json r = SoundResult();
        const Json::json_pointer at(c.pointer);
        if (c.value.is_discarded()) {
            r[at.parent_pointer()].erase(at.back());
        } else {
            r[at] = c.value;
        }
        const UploadCheck check = CheckUpload(r.dump());
        EXPECT_FALSE(check.upload) << c.name;
        EXPECT_EQ(check.error.status, c.status) << c.name;
        EXPECT_EQ(check.error.field, c.field) << c.name << ": " << check.error.reason;
        // Every refusal must also explain itself, not only name the field.
        EXPECT_FALSE(check.error.reason.empty()) << c.name;
    }
}

TEST(HubUploadCheck, BodiesThatAreNoResultAreRefused) {
    const struct {
        const char* name;
        std::string body;
        int status;
    } cases[] = {
        {"empty", "", 400},
        {"not JSON", "<html>", 400},
        {"cut short", SoundResult().dump().substr(0, 200), 400},
        {"a list", "[1, 2]", 422},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), 400},
        {"nested just too deep", std::string(65, '[') + std::string(65, ']'), 400},
    };
    for (const auto& c : cases) {
        const UploadCheck check = CheckUpload(c.body);
        EXPECT_FALSE(check.upload) << c.name;
        EXPECT_EQ(check.error.status, c.status) << c.name;
    }
}

TEST(HubUploadCheck, DepthCountsBracketsOutsideTexts) {
    // Depth is the deepest count of open brackets and braces. Brackets inside strings, even after
    // an escaped quote, do not count. Empty text is 0, and 64 unclosed brackets still count as 64.
    EXPECT_EQ(JsonDepth(R"({"a": [1, {"b": 2}]})", 64), 3);
    EXPECT_EQ(JsonDepth(R"({"a": "[[[[[[\"[[[["})", 64), 1);
    EXPECT_EQ(JsonDepth("", 64), 0);
    EXPECT_EQ(JsonDepth(std::string(64, '['), 64), 64);
}

}  // namespace
}  // namespace fw::hub
