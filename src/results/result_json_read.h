#pragma once
// Reading the result files' JSON, shared by the reader of whole records and
// the list's summary reader: typed fields that say which field is wrong, the
// check of what a file is, and the error sentences. Included by the result
// file sources only; nothing outside them sees the JSON library.
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/run_state.h"
#include "platform/clock.h"
#include "results/result_record.h"
#include "sysinfo/system_facts.h"

namespace fw::json_read {

// Field order as written is the order the format's description shows.
using Json = nlohmann::ordered_json;

inline constexpr std::string_view kVga = "vga";
inline constexpr std::string_view kCpu = "cpu";
inline constexpr std::string_view kNone = "none";

// A field that is missing or of the wrong kind; caught where the file is read.
class Damaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "options.quality_level": where a field sits, for the error sentence.
std::string Where(const std::string& path, std::string_view name);

// Each throws Damaged naming the field when it is missing or of another kind.
const Json& Field(const Json& object, std::string_view name, const std::string& path);
std::string ReadText(const Json& object, std::string_view name, const std::string& path);
// A text a file may leave out or hold null in; nothing then.
std::optional<std::string> ReadOptionalText(const Json& object, std::string_view name,
                                            const std::string& path);
bool ReadFlag(const Json& object, std::string_view name, const std::string& path);
int IntegerOf(const Json& value, const std::string& where, long long low, long long high);
int ReadInteger(const Json& object, std::string_view name, const std::string& path,
                long long low = std::numeric_limits<int>::min(),
                long long high = std::numeric_limits<int>::max());
std::optional<double> ReadNumberOrNull(const Json& object, std::string_view name,
                                       const std::string& path);
const Json& ReadArray(const Json& object, std::string_view name, const std::string& path);
BenchMode ReadMode(const Json& object, std::string_view name, const std::string& path);
SystemFacts ReadSystem(const Json& object, const std::string& path);
ResultOptions ReadOptions(const Json& object, const std::string& path);
DateTime ReadDateTime(const Json& object, std::string_view name, const std::string& path);

// "The result file NAME cannot be read: REASON."
std::string FileError(const std::string& fileName, const std::string& reason);
// The sentence for a syntax error at `byte` (from 1) of a text of `size` bytes.
std::string SyntaxError(const std::string& fileName, std::size_t byte, std::size_t size);

// The two fields that say what the file is, checked before anything else so
// that a newer or foreign file is named as such rather than as damaged.
std::optional<std::string> CheckKind(const Json& root, const std::string& fileName);

// No result file nests deeper than a few levels; a document nested deeper
// than this is refused before any parser sees it.
inline constexpr int kMaxNesting = 64;

// The error sentence when the text opens more than kMaxNesting objects and
// lists inside each other (outside strings); none otherwise. One pass, no
// recursion, whatever the text holds.
std::optional<std::string> NestingError(std::string_view json, const std::string& fileName);

// The whole document; on a syntax error `error` is set and the value is null.
Json ParseWhole(std::string_view json, const std::string& fileName, std::string& error);

// Parses the text with `parse`, checks that it is a result this version reads
// and hands the document to `read`. Gives the error sentence, empty when all
// went well; no exception leaves it.
template <class Parse, class Read>
std::string ReadWith(std::string_view json, const std::string& fileName, Parse parse, Read read) {
    if (json.empty()) {
        return FileError(fileName, "it is empty");
    }
    if (auto nestingError = NestingError(json, fileName)) {
        return *nestingError;
    }
    try {
        std::string error;
        const Json root = parse(json, fileName, error);
        if (!error.empty()) {
            return error;
        }
        if (auto kindError = CheckKind(root, fileName)) {
            return *kindError;
        }
        read(root);
        return std::string();
    } catch (const Damaged& e) {
        return FileError(fileName, std::string("it is damaged: ") + e.what());
    } catch (const std::exception& e) {
        // Anything the JSON library raises beyond our checks, or running out of memory.
        return FileError(fileName, std::string("it is damaged: ") + e.what());
    }
}

}  // namespace fw::json_read
