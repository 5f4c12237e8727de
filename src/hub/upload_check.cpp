/*
 * Checks an uploaded result body in stages, cheapest first: emptiness, nesting depth, JSON syntax,
 * object shape, format name and version, then the result files' reader, then the ranges and
 * consistency of the record. Only the first broken rule is reported, as a HubError with a field
 * path such as "resolutions[1].runs[0].minimum.value". Empty, too deep or unparseable bodies get
 * status 400 and everything else 422. A CheckedUpload is filled only when every stage passes; it
 * carries the identity, the body hash and UTF-8 copies of the record's texts.
 */
#include "hub/upload_check.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "bench/resolution_catalogue.h"
#include "common/text.h"
#include "common/utf8.h"
#include "results/result_file.h"
#include "update/sha256.h"

namespace fw::hub {
namespace {

using Json = nlohmann::json;

// The name the reader's sentences give the body; cut off again below.
constexpr std::string_view kBodyName = "upload";
// The reader puts this before a rule break that starts with a field name; FromReaderSentence
// splits the field off after it.
constexpr std::string_view kDamaged = "it is damaged: ";
constexpr std::size_t kMaxSystemText = 256;
constexpr std::size_t kMaxNote = 4096;

HubError Refuse(int status, std::string field, std::string reason) {
    return HubError{status, std::move(field), std::move(reason)};
}

// The reader says "The result file upload cannot be read: it is damaged:
// options.quality_level is out of range."; the API names the field apart.
HubError FromReaderSentence(const std::string& sentence) {
    // Example: "The result file upload cannot be read: it is damaged: options.quality_level is out
    // of range." loses the prefix and the final dot, then kDamaged, and splits at the first space
    // into field "options.quality_level" and reason "is out of range". A sentence without kDamaged
    // keeps its whole text with an empty field.
    const std::string prefix = "The result file " + std::string(kBodyName) + " cannot be read: ";
    std::string reason = sentence.rfind(prefix, 0) == 0 ? sentence.substr(prefix.size()) : sentence;
    if (!reason.empty() && reason.back() == '.') {
        reason.pop_back();
    }
    if (reason.rfind(kDamaged, 0) == 0) {
        reason = reason.substr(kDamaged.size());
        const auto space = reason.find(' ');
        if (space != std::string::npos) {
            return Refuse(422, reason.substr(0, space), reason.substr(space + 1));
        }
    }
    return Refuse(422, "", reason);
}

// The game's version and the driver's, fields newer result files carry
// (the reader leaves them empty for older ones), held to the length of the
// other texts of the machine.
std::optional<HubError> CheckNewerTexts(const CheckedUpload& upload) {
    // These texts were converted to UTF-8 before this check, so they are measured in converted
    // bytes, while CheckRecord measures the record's own bytes.
    const char* const reason = "is not a text of at most 256 characters";
    if (upload.gameVersion.size() > kMaxSystemText) {
        return Refuse(422, "game_version", reason);
    }
    if (upload.driverVersion.size() > kMaxSystemText) {
        return Refuse(422, "system.graphics_driver_version", reason);
    }
    return std::nullopt;
}

// A custom size: at most five digits.
bool IsDigits(const std::string& text) {
    // Five digits keep std::stoi in CheckRecord below 100000, well within int, and still reach the
    // 16384 limit.
    return text.size() <= 5 && IsDecimalDigits(text);
}

std::optional<HubError> CheckValue(const LogValue& value, const std::string& where) {
    // Only values with an exact number are held to the range; a value without one passes.
    if (value.exact && (*value.exact < 0 || *value.exact > kMaxPlausibleFps)) {
        return Refuse(422, where + ".value", "is outside 0 to 2000 FPS");
    }
    return std::nullopt;
}

std::optional<HubError> CheckRuns(const ResolutionResult& r, const ResultOptions& o,
                                  const std::string& path) {
    // Fewer runs than run_count pass, more do not: with run_count 3, two runs pass and four give
    // "holds 4 runs where run_count is 3".
    if (r.runs.empty() || static_cast<int>(r.runs.size()) > o.runCount) {
        return Refuse(422, path + ".runs",
                      "holds " + std::to_string(r.runs.size()) + " runs where run_count is " +
                          std::to_string(o.runCount));
    }
    for (std::size_t i = 0; i < r.runs.size(); ++i) {
        const PlayedRun& run = r.runs[i];
        const std::string where = path + ".runs[" + std::to_string(i) + "]";
        // Demanding 1, 2, 3 in list order also rules out gaps and repeated repetitions.
        if (run.repetition != static_cast<int>(i) + 1) {
            return Refuse(422, where + ".repetition", "is not " + std::to_string(i + 1));
        }
        // A lone run may not be skipped, and neither may any run after the first.
        if (run.skipped && (i != 0 || r.runs.size() < 2)) {
            return Refuse(422, where + ".skipped",
                          "only the first of two or more repetitions may be skipped");
        }
        for (const auto& [value, name] :
             {std::pair{&run.minimum, "minimum"}, std::pair{&run.average, "average"},
              std::pair{&run.maximum, "maximum"}}) {
            if (auto bad = CheckValue(*value, where + "." + name)) {
                return bad;
            }
        }
        const auto& lo = run.minimum.exact;
        const auto& avg = run.average.exact;
        const auto& hi = run.maximum.exact;
        // Each comparison needs both exact numbers. The order decides which field is named:
        // minimum 50, average 40, maximum 45 is reported on minimum.value by the first test.
        if (lo && avg && *lo > *avg) {
            return Refuse(422, where + ".minimum.value", "is above the average of the run");
        }
        if (hi && avg && *avg > *hi) {
            return Refuse(422, where + ".average.value", "is above the maximum of the run");
        }
        if (lo && hi && *lo > *hi) {
            return Refuse(422, where + ".minimum.value", "is above the maximum of the run");
        }
    }
    return std::nullopt;
}

std::optional<HubError> CheckRecord(const ResultRecord& record) {
    const ResultOptions& o = record.options;
    if (o.mode == BenchMode::None) {
        return Refuse(422, "options.kind", "is neither vga nor cpu");
    }
    if (o.qualityLevel < 1 || o.qualityLevel > 4) {
        return Refuse(422, "options.quality_level", "is not 1 to 4");
    }
    if (o.renderer != "1" && o.renderer != "2") {
        return Refuse(422, "options.renderer", "is neither \"1\" nor \"2\"");
    }
    if (o.runCount < 1 || o.runCount > 5) {
        return Refuse(422, "options.run_count", "is not 1 to 5");
    }
    if (o.note.size() > kMaxNote) {
        return Refuse(422, "options.note", "is longer than 4096 characters");
    }
    const SystemFacts& s = record.system;
    for (const auto& [text, name] :
         {std::pair{&s.OperatingSystem, "operating_system"},
          std::pair{&s.SystemMemory, "system_memory"}, std::pair{&s.CpuName, "cpu"},
          std::pair{&s.CpuSpeed, "cpu_speed"}, std::pair{&s.GraphicsCard, "graphics_card"}}) {
        if (text->size() > kMaxSystemText) {
            return Refuse(422, std::string("system.") + name, "is longer than 256 characters");
        }
    }
    if (record.resolutions.empty()) {
        return Refuse(422, "resolutions", "holds no resolution");
    }
    for (std::size_t i = 0; i < record.resolutions.size(); ++i) {
        const ResolutionResult& r = record.resolutions[i];
        const std::string path = "resolutions[" + std::to_string(i) + "]";
        // The custom width and height go in so that a "custom" tag can yield an entry.
        const auto entry = EntryForTag(r.tag, o.customWidth, o.customHeight);
        if (!entry) {
            return Refuse(422, path + ".tag", "names no known resolution");
        }
        // A bad width or a bad height is reported on options.custom_width alike.
        if (r.tag == "custom") {
            const bool sound =
                IsDigits(o.customWidth) && IsDigits(o.customHeight) &&
                std::stoi(o.customWidth) >= 320 && std::stoi(o.customWidth) <= 16384 &&
                std::stoi(o.customHeight) >= 200 && std::stoi(o.customHeight) <= 16384;
            if (!sound) {
                return Refuse(
                    422, "options.custom_width",
                    "the custom size is not two whole numbers from 320 x 200 to 16384 x 16384");
            }
        }
        // The size text must equal the catalogue's exactly; the message converts it from
        // Windows-1252 for the API.
        if (r.sizeText != entry->ModeText) {
            return Refuse(
                422, path + ".size",
                "is not the size its tag names (" + Utf8FromCp1252(entry->ModeText) + ")");
        }
        // Only earlier entries are compared, so the second occurrence of a tag is the one
        // reported.
        for (std::size_t j = 0; j < i; ++j) {
            if (record.resolutions[j].tag == r.tag) {
                return Refuse(422, path + ".tag", "appears twice");
            }
        }
        if (auto bad = CheckRuns(r, o, path)) {
            return bad;
        }
    }
    return std::nullopt;
}

}  // namespace

// Brackets are counted only outside strings. A backslash skips the next character so that \" does
// not end a string. Example: [[1],{"a":"]"}] reaches depth 2, and the ] inside the string is
// ignored. The scan stops the moment the depth passes `limit`, returning limit + 1.
int JsonDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) {
                    return deepest;
                }
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

UploadCheck CheckUpload(std::string_view body) {
    UploadCheck out;
    if (body.empty()) {
        out.error = Refuse(400, "", "the body is empty");
        return out;
    }
    // Measured before parsing, so a deep body costs one linear scan and never reaches the parser.
    if (JsonDepth(body, kMaxBodyDepth) > kMaxBodyDepth) {
        out.error = Refuse(400, "", "the body is nested deeper than 64 levels");
        return out;
    }
    // With no callback and exceptions off, malformed input gives a discarded value instead of
    // throwing.
    const Json root = Json::parse(body.begin(), body.end(), nullptr, false);
    if (root.is_discarded()) {
        out.error = Refuse(400, "", "the body is not JSON");
        return out;
    }
    if (!root.is_object()) {
        out.error = Refuse(422, "", "the body is not a JSON object");
        return out;
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() || *format != kResultFormatName) {
        out.error = Refuse(422, "format", "is not \"framewright-result\"");
        return out;
    }
    const auto version = root.find("format_version");
    // Only unsigned integers count, so -1 and 1.0 are refused, and so is 0.
    if (version == root.end() || !version->is_number_unsigned() ||
        version->get<std::uint64_t>() < 1 ||
        version->get<std::uint64_t>() > static_cast<std::uint64_t>(kResultFormatVersion)) {
        out.error = Refuse(422, "format_version",
                           "is not a format version this hub reads (1 to " +
                               std::to_string(kResultFormatVersion) + ")");
        return out;
    }
    // The reader gets kBodyName so that its sentences have the shape FromReaderSentence strips.
    ResultReadResult read = ReadResultJson(body, std::string(kBodyName));
    if (!read.record) {
        out.error = FromReaderSentence(read.error);
        return out;
    }
    CheckedUpload upload;
    upload.bodyHash = Sha256Hex(body);
    const ResultRecord& record = *read.record;
    // The reader keeps the identifier in lower case; a file without one is
    // known by the hash of its body.
    upload.identity =
        record.resultId.empty() ? "sha256:" + upload.bodyHash : "result_id:" + record.resultId;
    upload.gameVersion = Utf8FromCp1252(record.gameVersion);
    upload.gameBits = record.gameBitness;
    upload.driverVersion = Utf8FromCp1252(record.graphicsDriverVersion);
    if (auto bad = CheckNewerTexts(upload)) {
        out.error = *bad;
        return out;
    }
    if (auto bad = CheckRecord(record)) {
        out.error = *bad;
        return out;
    }
    // `record` points into read.record, so from here the texts are read through upload.record.
    upload.record = std::move(*read.record);
    upload.gpu = Utf8FromCp1252(upload.record.system.GraphicsCard);
    upload.cpu = Utf8FromCp1252(upload.record.system.CpuName);
    upload.operatingSystem = Utf8FromCp1252(upload.record.system.OperatingSystem);
    out.upload = std::move(upload);
    return out;
}

}  // namespace fw::hub
