/*
 * Turns a result record into a JSON document and a CSV table, and reads a JSON document back into
 * a record. Writing converts the record's texts from Windows-1252 to UTF-8. It walks the option
 * catalogue, so each option row's shape decides its JSON form. Reading goes through the json_read
 * helpers, and each problem is thrown as Damaged. Each resolution's statistics are recomputed from
 * its counted averages. A resolution with no counted run, or a counted run without a usable
 * average, makes the read fail, and ReadResultJson then returns an error text and no record.
 */
#include "results/result_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <utility>

#include "bench/option_catalogue.h"
#include "common/utf8.h"
#include "results/result_id.h"
#include "results/result_json_read.h"

namespace fw {
namespace {

// No frame rate comes near this: a counted average beyond it is no
// measurement, and statistics over such values would overflow.
constexpr double kLargestAverage = 1e15;

using namespace json_read;

// ---- writing ----

Json Text(std::string_view cp1252) {
    // The record holds Windows-1252 text, and converting it here is what lets the final dump never
    // meet an invalid UTF-8 byte.
    return Utf8FromCp1252(cp1252);
}

std::string_view ModeName(BenchMode mode) {
    switch (mode) {
        case BenchMode::Vga:
            return kVga;
        case BenchMode::Cpu:
            return kCpu;
        // None, and any value the switch does not list, both end at kNone.
        case BenchMode::None:
            break;
    }
    return kNone;
}

Json ValueJson(const LogValue& value) {
    Json out = Json::object();
    out["text"] = Text(value.text);
    // A text the log did not read as a number, or an extreme the engine did not measure, is
    // written as null. The key stays present because ReadValue looks up both keys as fields.
    out["value"] = value.exact ? Json(*value.exact) : Json(nullptr);
    out["whole"] = value.whole ? Json(*value.whole) : Json(nullptr);
    return out;
}

Json StatisticsJson(const RunStatistics& s) {
    Json out = Json::object();
    out["count"] = s.count;
    out["mean"] = s.mean;
    out["median"] = s.median;
    out["minimum"] = s.minimum;
    out["maximum"] = s.maximum;
    out["standard_deviation"] = s.standardDeviation;
    // The kind is written as the fixed word "sample", so other readers know which standard
    // deviation the number is.
    out["standard_deviation_kind"] = "sample";
    out["coefficient_of_variation_percent"] =
        s.coefficientOfVariation ? Json(*s.coefficientOfVariation) : Json(nullptr);
    out["unstable"] = s.unstable;
    return out;
}

Json SystemJson(const SystemFacts& f, const std::string& driverVersion) {
    Json out = Json::object();
    out["operating_system"] = Text(f.OperatingSystem);
    out["system_memory"] = Text(f.SystemMemory);
    out["cpu"] = Text(f.CpuName);
    out["cpu_speed"] = Text(f.CpuSpeed);
    out["graphics_card"] = Text(f.GraphicsCard);
    out["graphics_driver_version"] = Text(driverVersion);
    return out;
}

Json OptionsJson(const ResultOptions& o) {
    Json out = Json::object();
    // Each catalogue row gives its JSON key and a shape that says which member pointer of the
    // options to read; a None row adds nothing.
    for (const OptionRow& row : OptionCatalogue()) {
        const std::string key(row.jsonKey);
        switch (row.shape) {
            case OptionShape::None:
                break;
            case OptionShape::Flag:
                out[key] = o.*row.flag;
                break;
            case OptionShape::Whole:
                out[key] = o.*row.whole;
                break;
            case OptionShape::Text:
                out[key] = Text(o.*row.text);
                break;
            case OptionShape::Mode:
                out[key] = ModeName(o.mode);
                break;
            case OptionShape::Rows: {
                Json rows = Json::array();
                for (bool shown : o.rows) {
                    rows.push_back(shown);
                }
                out[key] = std::move(rows);
                break;
            }
            case OptionShape::Lines:
                // Options without custom configuration lines write null rather than an empty
                // array, so having no lines stays distinct from an empty list.
                if (o.customConfigLines) {
                    Json lines = Json::array();
                    for (const std::string& line : *o.customConfigLines) {
                        lines.push_back(Text(line));
                    }
                    out[key] = std::move(lines);
                } else {
                    out[key] = nullptr;
                }
                break;
        }
    }
    return out;
}

Json ResolutionJson(const ResolutionResult& r) {
    Json out = Json::object();
    out["tag"] = Text(r.tag);
    out["size"] = Text(r.sizeText);
    Json runs = Json::array();
    for (const PlayedRun& run : r.runs) {
        Json item = Json::object();
        item["repetition"] = run.repetition;
        item["skipped"] = run.skipped;
        item["minimum"] = ValueJson(run.minimum);
        item["average"] = ValueJson(run.average);
        item["maximum"] = ValueJson(run.maximum);
        runs.push_back(std::move(item));
    }
    out["runs"] = std::move(runs);
    out["statistics"] = StatisticsJson(r.statistics);
    return out;
}

LogValue ReadValue(const Json& object, std::string_view name, const std::string& path) {
    const std::string where = Where(path, name);
    const Json& item = Field(object, name, path);
    LogValue value;
    // The text is required. "value" and "whole" must both be present but may be null, and a whole
    // number must lie within the int range passed to IntegerOf.
    value.text = ReadText(item, "text", where);
    value.exact = ReadNumberOrNull(item, "value", where);
    const Json& whole = Field(item, "whole", where);
    if (!whole.is_null()) {
        value.whole = IntegerOf(whole, Where(where, "whole"), std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
    }
    return value;
}

ResolutionResult ReadResolution(const Json& r, const std::string& path) {
    ResolutionResult out;
    out.tag = ReadText(r, "tag", path);
    out.sizeText = ReadText(r, "size", path);
    const Json& runs = ReadArray(r, "runs", path);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string where = Where(path, "runs[" + std::to_string(i) + "]");
        PlayedRun run;
        // Repetition numbers are accepted from 1 to 1000.
        run.repetition = ReadInteger(runs[i], "repetition", where, 1, 1000);
        run.skipped = ReadFlag(runs[i], "skipped", where);
        run.minimum = ReadValue(runs[i], "minimum", where);
        run.average = ReadValue(runs[i], "average", where);
        run.maximum = ReadValue(runs[i], "maximum", where);
        // A counted run must carry an exact average, because the statistics are built from it; a
        // skipped run may hold no number.
        if (!run.skipped && !run.average.exact) {
            throw Damaged(where + " is counted but has no average");
        }
        // With kLargestAverage at 1e15, a counted average of 2e15 or -2e15 marks the file as
        // damaged.
        if (!run.skipped && std::fabs(*run.average.exact) > kLargestAverage) {
            throw Damaged(where + ".average.value is out of range");
        }
        out.runs.push_back(std::move(run));
    }
    // The statistics in the file are for other readers; the runs decide.
    out.statistics = ComputeStatistics(CountedAverages(out.runs));
    // A resolution made only of skipped repetitions has nothing to report, so it makes the whole
    // file unreadable.
    if (out.statistics.count == 0) {
        throw Damaged(path + " holds no counted run");
    }
    return out;
}

// Files written before results carried an identifier lack it; null says the
// system gave no random bytes for it.
std::string ReadResultId(const Json& root) {
    // With no text, the identifier stays empty, and ResultJson writes an empty one back as null. A
    // text that does not normalise marks the file as damaged.
    const std::optional<std::string> text = ReadOptionalText(root, "result_id", "");
    if (!text) {
        return std::string();
    }
    std::optional<std::string> id = NormalisedResultId(*text);
    if (!id) {
        throw Damaged("result_id is not a result identifier");
    }
    // The record keeps the normalised form, not the text as it was read.
    return std::move(*id);
}

std::string ReadGameBitness(const Json& root) {
    std::string bitness = ReadOptionalText(root, "game_bitness", "").value_or(std::string());
    // Empty stands for unknown; any value other than "32" or "64" is refused.
    if (!bitness.empty() && bitness != "32" && bitness != "64") {
        throw Damaged("game_bitness is neither \"32\" nor \"64\"");
    }
    return bitness;
}

ResultRecord ReadRecord(const Json& root) {
    ResultRecord record;
    // Fields are read one after another and the first Damaged throw ends the read, so the first
    // bad field in this order is the one reported.
    record.formatVersion = ReadInteger(root, "format_version", "");
    record.resultId = ReadResultId(root);
    record.programVersion = ReadText(root, "program_version", "");
    record.timestamp = ReadText(root, "timestamp", "");
    record.started = ReadDateTime(root, "started", "");
    record.ended = ReadDateTime(root, "ended", "");
    // Older files lack these three: the reader leaves them empty, as unknown.
    record.gameVersion = ReadOptionalText(root, "game_version", "").value_or(std::string());
    record.gameBitness = ReadGameBitness(root);
    record.system = ReadSystem(Field(root, "system", ""), "system");
    // The driver version sits inside the file's system object, matching SystemJson, but the record
    // keeps it beside the facts rather than inside them.
    record.graphicsDriverVersion =
        ReadOptionalText(Field(root, "system", ""), "graphics_driver_version", "system")
            .value_or(std::string());
    record.options = ReadOptions(Field(root, "options", ""), "options");
    const Json& resolutions = ReadArray(root, "resolutions", "");
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        record.resolutions.push_back(
            ReadResolution(resolutions[i], "resolutions[" + std::to_string(i) + "]"));
    }
    return record;
}

std::string NumberText(double value) {
    // A double in fixed notation can need 309 digits before the point (DBL_MAX is about 1.8e308),
    // so 400 bytes hold any value; if to_chars still fails, the field is left empty.
    char buffer[400];
    // Fixed notation: a spreadsheet reads "3000000000" where it might not read "3e+09".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string CsvNumber(const std::optional<double>& value) {
    // An empty CSV field stands for none: a text the log did not read as a number, or an extreme
    // the engine did not measure.
    return value ? NumberText(*value) : std::string();
}

std::string CsvWhole(const std::optional<std::int32_t>& value) {
    return value ? std::to_string(*value) : std::string();
}

}  // namespace

std::string ResultJsonFileName(const std::string& timestamp) {
    return "result_" + timestamp + ".json";
}

std::string ResultCsvFileName(const std::string& timestamp) {
    return "result_" + timestamp + ".csv";
}

std::string IsoDateTime(const DateTime& when) {
    // With a four-digit year the result has exactly the 19 characters ParseIsoDateTime requires;
    // for example, hour 9 and minute 5 give "T09:05".
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", when.year, when.month,
                  when.day, when.hour, when.minute, when.second);
    return buffer;
}

std::string ShortDateText(const DateTime& when) {
    // Same layout as IsoDateTime, but with a space in place of the T and without the seconds.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", when.year, when.month,
                  when.day, when.hour, when.minute);
    return buffer;
}

std::optional<DateTime> ParseIsoDateTime(std::string_view text) {
    // Fixed places: YYYY-MM-DDTHH:MM:SS.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // Each field must be all digits, so a sign or a space inside one makes the whole text
    // unreadable.
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The day is checked against 1..31 only, not against its month, and the year may be any four
    // digits.
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 ||
        *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return DateTime{*year, *month, *day, *hour, *minute, *second};
}

std::string ResultJson(const ResultRecord& record) {
    Json root = Json::object();
    root["format"] = kResultFormatName;
    root["format_version"] = record.formatVersion;
    // An empty identifier is written as null, which ReadResultId reads back as empty.
    root["result_id"] = record.resultId.empty() ? Json(nullptr) : Json(record.resultId);
    root["program_version"] = Text(record.programVersion);
    root["timestamp"] = Text(record.timestamp);
    root["started"] = IsoDateTime(record.started);
    root["ended"] = IsoDateTime(record.ended);
    root["game_version"] = Text(record.gameVersion);
    root["game_bitness"] = Text(record.gameBitness);
    root["system"] = SystemJson(record.system, record.graphicsDriverVersion);
    root["options"] = OptionsJson(record.options);
    Json resolutions = Json::array();
    for (const ResolutionResult& r : record.resolutions) {
        resolutions.push_back(ResolutionJson(r));
    }
    root["resolutions"] = std::move(resolutions);
    // Texts are made valid UTF-8 above, so the dump cannot meet a broken byte.
    return root.dump(2) + "\n";
}

std::string CsvField(std::string_view text) {
    // Only a comma, quote, CR or LF forces quoting. Inside the quotes each quote mark is doubled,
    // so 5"x,1 becomes "5""x,1".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string ResultCsv(const ResultRecord& record) {
    // Rows end in CR LF, and the header names the fourteen columns each row fills: five about the
    // repetition, then text, exact value and whole number for each of the three values.
    std::string out =
        "result,resolution,size,repetition,skipped,"
        "minimum_text,average_text,maximum_text,"
        "minimum,average,maximum,"
        "minimum_whole,average_whole,maximum_whole\r\n";
    const std::string result = CsvField(Utf8FromCp1252(record.timestamp));
    for (const ResolutionResult& r : record.resolutions) {
        const std::string tag = CsvField(Utf8FromCp1252(r.tag));
        const std::string size = CsvField(Utf8FromCp1252(r.sizeText));
        // Skipped repetitions are written too and marked in the skipped column, so the table holds
        // every repetition that was played.
        for (const PlayedRun& run : r.runs) {
            const LogValue* values[] = {&run.minimum, &run.average, &run.maximum};
            std::string row = result + "," + tag + "," + size + "," +
                              std::to_string(run.repetition) + "," +
                              (run.skipped ? "true" : "false");
            for (const LogValue* v : values) {
                row += "," + CsvField(Utf8FromCp1252(v->text));
            }
            for (const LogValue* v : values) {
                row += "," + CsvNumber(v->exact);
            }
            for (const LogValue* v : values) {
                row += "," + CsvWhole(v->whole);
            }
            out += row + "\r\n";
        }
    }
    return out;
}

ResultReadResult ReadResultJson(std::string_view json, const std::string& fileName) {
    ResultReadResult result;
    result.error = ReadWith(json, fileName, ParseWhole,
                            [&](const Json& root) { result.record = ReadRecord(root); });
    // Any error drops whatever record was read, so a caller gets either a record or an error text,
    // never both.
    if (!result.error.empty()) {
        result.record.reset();
    }
    return result;
}

}  // namespace fw
