#pragma once
// The machine-readable files beside a report: the whole result record as JSON
// (UTF-8), which comparisons read back, and one CSV row per repetition the
// game played. These functions only make and read the texts; the caller writes
// the files.
#include <optional>
#include <string>
#include <string_view>

#include "results/result_record.h"

namespace fw {

// What every result file names itself as, in its "format" field.
inline constexpr std::string_view kResultFormatName = "framewright-result";

// "result_" + timestamp + ".json" and ".csv": beside the report of that name.
std::string ResultJsonFileName(const std::string& timestamp);
std::string ResultCsvFileName(const std::string& timestamp);

// The record as UTF-8 JSON, indented, ended by a line break. The statistics
// are written for other readers; reading computes them afresh from the runs.
std::string ResultJson(const ResultRecord& record);

// A header row, then one row per repetition the game played; comma separated,
// decimal point, CR LF after every row, fields quoted as RFC 4180 says.
std::string ResultCsv(const ResultRecord& record);

// One CSV field: quoted, with its quotes doubled, when it holds a comma, a
// quote or a line break; as it stands otherwise.
std::string CsvField(std::string_view text);

// "2008-12-09T14:30:05", the local time without a zone.
std::string IsoDateTime(const DateTime& when);
std::optional<DateTime> ParseIsoDateTime(std::string_view text);
// "2008-12-09 14:30", how lists and the comparison page show a run's start.
std::string ShortDateText(const DateTime& when);

struct ResultReadResult {
    std::optional<ResultRecord> record;
    // Empty when the record was read; otherwise one sentence that names the
    // file and what is wrong with it.
    std::string error;
};

// Reads a result file's text. Anything that is not a whole, sound result of
// this or an older format version gives an error, never an exception.
ResultReadResult ReadResultJson(std::string_view json, const std::string& fileName);

}  // namespace fw
