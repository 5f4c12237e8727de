// libFuzzer target over the result file reader and the list's summary reader.
// The input is the file's text. Whatever it holds, reading gives a record or
// one error sentence naming the file, never both, never an exception; a record
// read is written and read again to the same record, lists as it reads, and
// has a name: its identifier in lower case, or its bytes' hash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "results/comparison.h"
#include "results/result_file.h"
#include "results/result_id.h"
#include "results/result_summary.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        __builtin_printf("broken: %s\n", what);
        std::abort();
    }
}

constexpr std::string_view kName = "fuzz.json";
constexpr std::string_view kErrorStart = "The result file fuzz.json cannot be read: ";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fw::ResultReadResult read = fw::ReadResultJson(text, std::string(kName));
    const fw::ResultSummaryRead summary = fw::ReadResultSummary(text, std::string(kName));

    Check(read.record.has_value() != !read.error.empty(), "a record and an error, or neither");
    Check(summary.summary.has_value() != !summary.error.empty(), "a summary and an error");
    if (!read.error.empty()) {
        Check(read.error.starts_with(kErrorStart), "an error that does not name the file");
    }
    if (!read.record) {
        return 0;
    }
    const std::string again = fw::ResultJson(*read.record);
    const fw::ResultReadResult reread = fw::ReadResultJson(again, std::string(kName));
    Check(reread.record.has_value(), "a written record that does not read back");
    Check(fw::ResultJson(*reread.record) == again, "a record that changes when read back");
    // What the list shows of a file agrees with the file read whole.
    const fw::ResultSummaryRead listed = fw::ReadResultSummary(again, std::string(kName));
    Check(listed.summary.has_value(), "a written record that does not list");
    Check(fw::IsoDateTime(listed.summary->started) == fw::IsoDateTime(read.record->started),
          "a listed start that differs");
    Check(listed.summary->graphicsCard == read.record->system.GraphicsCard &&
              listed.summary->demoTitle == read.record->options.demoTitle &&
              listed.summary->qualityLevel == read.record->options.qualityLevel,
          "a listed field that differs");
    const fw::ResultRecord& record = *read.record;
    Check(record.resultId.empty() || fw::NormalisedResultId(record.resultId) == record.resultId,
          "an identifier kept in another form than its own");
    Check(record.gameBitness.empty() || record.gameBitness == "32" || record.gameBitness == "64",
          "a game that is neither 32- nor 64-bit");
    Check(fw::ResultKey(record, text).size() == (record.resultId.empty() ? 64u : 36u),
          "a result without a name");
    for (const fw::ResolutionResult& r : read.record->resolutions) {
        Check(r.statistics.count >= 1, "a resolution without counted runs");
        Check(r.statistics.minimum <= r.statistics.mean + 1e-6 * std::abs(r.statistics.mean) + 1e-9,
              "a mean below the minimum");
    }
    (void)fw::ResultCsv(*read.record);
    const fw::ResultRecord pair[] = {*read.record, *reread.record};
    const fw::Comparison comparison = fw::CompareResults(pair);
    for (const fw::ComparedResolution& c : comparison.resolutions) {
        Check(c.values.size() == 2, "a compared size without a value per result");
    }
    return 0;
}
