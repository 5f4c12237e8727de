/*
 * Turns a checked upload into one ScoreRow per resolution. Each row gets the rig's hardware and
 * software, the benchmark options with their texts converted to UTF-8, and that resolution's run
 * statistics. Each row also gets a group key: a hash of the fields that must match for a
 * like-for-like comparison.
 */
#include "hub/score_row.h"

#include "common/utf8.h"
#include "update/sha256.h"

namespace fw::hub {

// Any stored value other than "2", including an empty one, gives "dx9".
std::string RendererName(const std::string& stored) {
    return stored == "2" ? "dx10" : "dx9";
}

std::vector<ScoreRow> ScoreRowsOf(const CheckedUpload& upload, const std::string& resultId) {
    const ResultOptions& o = upload.record.options;
    std::vector<ScoreRow> rows;
    for (const ResolutionResult& r : upload.record.resolutions) {
        ScoreRow row;
        row.resultId = resultId;
        row.resolution = r.sizeText;
        row.gpu = upload.gpu;
        row.cpu = upload.cpu;
        row.driver = upload.driverVersion;
        row.os = upload.operatingSystem;
        row.gameVersion = upload.gameVersion;
        row.gameBits = upload.gameBits;
        row.kind = o.mode == BenchMode::Cpu ? "cpu" : "vga";
        row.demo = Utf8FromCp1252(o.demoTitle);
        row.quality = o.qualityLevel;
        row.aa = Utf8FromCp1252(o.aaText);
        row.af = Utf8FromCp1252(o.afText);
        row.renderer = RendererName(o.renderer);
        row.runs = r.statistics.count;
        row.customConfig = o.customConfigUsed;
        const RunStatistics& s = r.statistics;
        row.mean = s.mean;
        row.median = s.median;
        row.minimum = s.minimum;
        row.maximum = s.maximum;
        row.standardDeviation = s.standardDeviation;
        // A missing coefficient of variation is stored as -1.
        row.cv = s.coefficientOfVariation.value_or(-1);
        row.unstable = s.unstable;
        // A separator no text of the key can hold keeps "a|b" + "c" apart from "a" + "b|c".
        const char sep = '\x1f';
        // The three option flags form one field; multi-GPU with boost and no custom configuration
        // gives "mb-". The OS, the run count and the statistics are left out, so results differing
        // only in these share a group.
        std::string key = row.gpu + sep + row.cpu + sep + row.driver + sep + row.gameVersion + sep +
                          row.gameBits + sep + row.kind + sep + row.demo + sep +
                          std::to_string(row.quality) + sep + row.aa + sep + row.af + sep +
                          row.renderer + sep + (o.multiGpu ? "m" : "-") + (o.boost ? "b" : "-") +
                          (row.customConfig ? "c" : "-") + sep + row.resolution;
        // The key is kept as the first 32 hex characters, which is 128 bits of the digest.
        row.groupKey = Sha256Hex(key).substr(0, 32);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace fw::hub
