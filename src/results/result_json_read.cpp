/*
 * Typed readers over an ordered JSON document that return a field's value or throw Damaged with a
 * dotted path, so that one catch in ReadWith turns any bad field into a sentence. Texts come back
 * through Cp1252FromUtf8. NestingError scans the raw text before parsing, and CheckKind checks
 * format and version after it. Only then do the field readers run, so a foreign or newer file is
 * not reported as a missing field.
 */
#include "results/result_json_read.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "bench/option_catalogue.h"
#include "common/utf8.h"
#include "results/result_file.h"

namespace fw::json_read {

// An empty path marks the document root, so top-level fields are named bare; path "options" and
// name "mode" give "options.mode".
std::string Where(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// A key that is present but holds null is returned, not refused; each caller decides whether null
// is allowed.
const Json& Field(const Json& object, std::string_view name, const std::string& path) {
    if (!object.is_object()) {
        throw Damaged(path + " is not an object");
    }
    const auto it = object.find(name);
    if (it == object.end()) {
        throw Damaged(Where(path, name) + " is missing");
    }
    return *it;
}

std::string ReadText(const Json& object, std::string_view name, const std::string& path) {
    const Json& value = Field(object, name, path);
    if (!value.is_string()) {
        throw Damaged(Where(path, name) + " is not a text");
    }
    return Cp1252FromUtf8(value.get_ref<const std::string&>());
}

// The object check is repeated because an absent key must give nothing rather than reach Field's
// throw. A present, non-null value that is not a text still throws through ReadText.
std::optional<std::string> ReadOptionalText(const Json& object, std::string_view name,
                                            const std::string& path) {
    if (!object.is_object()) {
        throw Damaged(path + " is not an object");
    }
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return std::nullopt;
    }
    return ReadText(object, name, path);
}

bool ReadFlag(const Json& object, std::string_view name, const std::string& path) {
    const Json& value = Field(object, name, path);
    if (!value.is_boolean()) {
        throw Damaged(Where(path, name) + " is not true or false");
    }
    return value.get<bool>();
}

// Both bounds are inclusive. The library keeps non-negative integers as unsigned, so that branch
// tests against high before any signed cast: 3000000000 with the default int range fails and
// reaches "out of range". A float such as 2.0 is not whole and throws "not a whole number".
int IntegerOf(const Json& value, const std::string& where, long long low, long long high) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(high) && static_cast<long long>(v) >= low) {
            return static_cast<int>(v);
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= low && v <= high) {
            return static_cast<int>(v);
        }
    } else {
        throw Damaged(where + " is not a whole number");
    }
    throw Damaged(where + " is out of range");
}

int ReadInteger(const Json& object, std::string_view name, const std::string& path, long long low,
                long long high) {
    return IntegerOf(Field(object, name, path), Where(path, name), low, high);
}

// The key must be present; only an explicit null gives nothing. Whole numbers are accepted and
// widened to double.
std::optional<double> ReadNumberOrNull(const Json& object, std::string_view name,
                                       const std::string& path) {
    const Json& value = Field(object, name, path);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number()) {
        throw Damaged(Where(path, name) + " is not a number");
    }
    const double v = value.get<double>();
    if (!std::isfinite(v)) {
        throw Damaged(Where(path, name) + " is out of range");
    }
    return v;
}

const Json& ReadArray(const Json& object, std::string_view name, const std::string& path) {
    const Json& value = Field(object, name, path);
    if (!value.is_array()) {
        throw Damaged(Where(path, name) + " is not a list");
    }
    return value;
}

// Compared after the text conversion and case-sensitively, so "VGA" throws.
BenchMode ReadMode(const Json& object, std::string_view name, const std::string& path) {
    const std::string kind = ReadText(object, name, path);
    if (kind == kVga) {
        return BenchMode::Vga;
    }
    if (kind == kCpu) {
        return BenchMode::Cpu;
    }
    if (kind == kNone) {
        return BenchMode::None;
    }
    throw Damaged(Where(path, name) + " names no benchmark kind");
}

SystemFacts ReadSystem(const Json& object, const std::string& path) {
    SystemFacts f;
    f.OperatingSystem = ReadText(object, "operating_system", path);
    f.SystemMemory = ReadText(object, "system_memory", path);
    f.CpuName = ReadText(object, "cpu", path);
    f.CpuSpeed = ReadText(object, "cpu_speed", path);
    f.GraphicsCard = ReadText(object, "graphics_card", path);
    return f;
}

namespace {

// Exactly eight booleans: a list of seven or nine, or a 0 or 1 entry, throws rather than being
// padded or converted.
std::array<bool, 8> ReadRows(const Json& o, std::string_view name, const std::string& path) {
    std::array<bool, 8> out{};
    const Json& rows = ReadArray(o, name, path);
    if (rows.size() != out.size()) {
        throw Damaged(Where(path, name) + " does not hold eight rows");
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!rows[i].is_boolean()) {
            throw Damaged(Where(path, name) + " holds a row that is not true or false");
        }
        out[i] = rows[i].get<bool>();
    }
    return out;
}

// The key must be present. Null gives nothing and an empty list gives an empty vector, so the two
// stay distinct in the record.
std::optional<std::vector<std::string>> ReadLines(const Json& o, std::string_view name,
                                                  const std::string& path) {
    const Json& lines = Field(o, name, path);
    if (lines.is_null()) {
        return std::nullopt;
    }
    if (!lines.is_array()) {
        throw Damaged(Where(path, name) + " is not a list");
    }
    std::vector<std::string> out;
    for (const Json& line : lines) {
        if (!line.is_string()) {
            throw Damaged(Where(path, name) + " holds a line that is no text");
        }
        out.push_back(Cp1252FromUtf8(line.get_ref<const std::string&>()));
    }
    return out;
}

}  // namespace

// Fields are read in catalogue order, so the first bad option in that order is the one the error
// names. Flag, Whole and Text rows write through the row's member pointer, while Mode, Rows and
// Lines fill fixed fields. Whole values take the default full int range.
ResultOptions ReadOptions(const Json& o, const std::string& path) {
    ResultOptions out;
    for (const OptionRow& row : OptionCatalogue()) {
        switch (row.shape) {
            case OptionShape::None:
                break;
            case OptionShape::Flag:
                out.*row.flag = ReadFlag(o, row.jsonKey, path);
                break;
            case OptionShape::Whole:
                out.*row.whole = ReadInteger(o, row.jsonKey, path);
                break;
            case OptionShape::Text:
                out.*row.text = ReadText(o, row.jsonKey, path);
                break;
            case OptionShape::Mode:
                out.mode = ReadMode(o, row.jsonKey, path);
                break;
            case OptionShape::Rows:
                out.rows = ReadRows(o, row.jsonKey, path);
                break;
            case OptionShape::Lines:
                out.customConfigLines = ReadLines(o, row.jsonKey, path);
                break;
        }
    }
    return out;
}

DateTime ReadDateTime(const Json& object, std::string_view name, const std::string& path) {
    const std::optional<DateTime> when = ParseIsoDateTime(ReadText(object, name, path));
    if (!when) {
        throw Damaged(Where(path, name) + " is not a date and time");
    }
    return *when;
}

std::string FileError(const std::string& fileName, const std::string& reason) {
    return "The result file " + fileName + " cannot be read: " + reason + ".";
}

namespace {

bool IsWholeNumber(const Json& value) {
    return value.is_number_integer() || value.is_number_unsigned();
}

}  // namespace

// The two fields that say what the file is, checked before anything else so
// that a newer or foreign file is named as such rather than as damaged.
std::optional<std::string> CheckKind(const Json& root, const std::string& fileName) {
    if (!root.is_object()) {
        return FileError(fileName, "it is not a Framewright result");
    }
    const auto format = root.find("format");
    // The format test comes first, so any object without the expected format text, even one with a
    // valid version, is called foreign.
    if (format == root.end() || !format->is_string() || *format != kResultFormatName) {
        return FileError(fileName, "it is not a Framewright result");
    }
    const auto version = root.find("format_version");
    if (version == root.end() || !IsWholeNumber(*version)) {
        return FileError(fileName, "it is damaged: format_version is missing or no whole number");
    }
    // A value the library stores as signed here is negative, since non-negative integers are kept
    // unsigned; negatives and zero are out of range.
    if (!version->is_number_unsigned() || version->get<std::uint64_t>() < 1) {
        return FileError(fileName, "it is damaged: format_version is out of range");
    }
    // Any version from 1 up to kResultFormatVersion passes. A larger one names the newer program
    // and quotes the file's own number as the library prints it.
    if (version->get<double>() > kResultFormatVersion) {
        return FileError(fileName, "it was written by a newer Framewright (format version " +
                                       version->dump() + "; this one reads up to " +
                                       std::to_string(kResultFormatVersion) + ")");
    }
    return std::nullopt;
}

std::string SyntaxError(const std::string& fileName, std::size_t byte, std::size_t size) {
    // A file that ends early makes the parser read past its last byte.
    return byte > size ? FileError(fileName, "it is cut short")
                       : FileError(fileName,
                                   "it is damaged (no JSON at byte " + std::to_string(byte) + ")");
}

// Only two things are tracked, being inside a string and whether the last string character was a
// backslash. So brackets in "a{b" or after an escaped quote never count. Closers at depth zero are
// skipped, so depth never goes below zero. Example: sixty-five '[' in a row fail at the
// sixty-fifth, before the rest is scanned.
std::optional<std::string> NestingError(std::string_view json, const std::string& fileName) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxNesting) {
                return FileError(fileName, "it is damaged: its values nest deeper than " +
                                               std::to_string(kMaxNesting) + " levels");
            }
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// A parse_error becomes SyntaxError's sentence and a null value, which ReadWith never reads
// because it checks error first. Other exceptions leave here and are caught by ReadWith.
Json ParseWhole(std::string_view json, const std::string& fileName, std::string& error) {
    try {
        return Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        error = SyntaxError(fileName, e.byte, json.size());
        return Json();
    }
}

}  // namespace fw::json_read
