/*
 * Turns a folder's file names into the rows of a results list. ResultNameOrder accepts only names
 * shaped as "result_" + timestamp + ".json" and rewrites the timestamp into a year-first key that
 * sorts as text. ListResults keeps the names that yield a key and sorts them newest first. It then
 * reads each file through the supplied reader and fills an entry from the file's summary. A file
 * that cannot be read or summarised still gets an entry, holding only its name and the error text.
 */
#include "results/result_listing.h"

#include <algorithm>
#include <cstdio>

#include "common/text.h"
#include "results/quality_names.h"
#include "results/result_file.h"
#include "results/result_summary.h"

namespace fw {
namespace {

constexpr std::string_view kPrefix = "result_";
constexpr std::string_view kSuffix = ".json";
// "hhmmss__dd_mm_yyyy"
constexpr std::size_t kTimestampLength = 18;

}  // namespace

std::optional<std::string> ResultNameOrder(const std::string& fileName) {
    // Lower-casing first lets the prefix and suffix checks accept any letter case; the digits are
    // unaffected.
    const std::string name = ToLowerAscii(fileName);
    // The length check comes first, so every fixed offset below lies inside the name: 7 + 18 + 5 =
    // 30 characters.
    if (name.size() != kPrefix.size() + kTimestampLength + kSuffix.size() ||
        !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    // Within "hhmmss__dd_mm_yyyy" the time sits at 0..5, the double underscore at 6..7, the day at
    // 8..9, the month at 11..12 and the year at 14..17.
    const std::string_view stamp = std::string_view(name).substr(kPrefix.size(), kTimestampLength);
    const std::string_view hms = stamp.substr(0, 6);
    const std::string_view day = stamp.substr(8, 2);
    const std::string_view month = stamp.substr(11, 2);
    const std::string_view year = stamp.substr(14, 4);
    if (stamp.substr(6, 2) != "__" || stamp[10] != '_' || stamp[13] != '_' ||
        !IsDecimalDigits(hms) || !IsDecimalDigits(day) || !IsDecimalDigits(month) ||
        !IsDecimalDigits(year)) {
        return std::nullopt;
    }
    // Year, month, day, then time, so plain string order is time order:
    // "result_143000__09_12_2008.json" gives "20081209143000".
    return std::string(year) + std::string(month) + std::string(day) + std::string(hms);
}

std::vector<ResultListEntry> ListResults(std::span<const std::string> fileNames,
                                         const ResultTextReader& read) {
    struct Candidate {
        std::string order;
        // Points into fileNames, which must outlive the sort and the read loop; a name is copied
        // only when its entry is made.
        const std::string* name;
    };
    std::vector<Candidate> candidates;
    for (const std::string& name : fileNames) {
        if (auto order = ResultNameOrder(name)) {
            candidates.push_back(Candidate{std::move(*order), &name});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Keys compare descending, so the newest comes first. Names that differ only in letter
        // case share a key and then fall back to ascending name order.
        return a.order != b.order ? a.order > b.order : *a.name < *b.name;
    });

    std::vector<ResultListEntry> entries;
    entries.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        ResultListEntry entry;
        entry.fileName = *c.name;
        // Each listed file is read exactly once; names that failed the pattern are never read.
        const std::optional<std::string> text = read(*c.name);
        if (!text) {
            // A failed read or summary still adds an entry, holding only the file name and the
            // error, and the loop moves on.
            entry.error = "The result file " + *c.name + " cannot be read.";
            entries.push_back(std::move(entry));
            continue;
        }
        ResultSummaryRead summary = ReadResultSummary(*text, *c.name);
        if (!summary.summary) {
            entry.error = std::move(summary.error);
            entries.push_back(std::move(entry));
            continue;
        }
        const ResultSummary& s = *summary.summary;
        entry.date = ShortDateText(s.started);
        entry.kind = s.modeTitle;
        entry.demo = s.demoTitle;
        // A processor run's game configuration follows the quality too.
        entry.quality = std::string(QualityName(s.qualityLevel));
        for (const std::string& size : s.sizes) {
            // Joins with ", " and no leading separator, giving "800 x 600, 1024 x 768"; no sizes
            // leave the field empty.
            entry.resolutions += (entry.resolutions.empty() ? "" : ", ") + size;
        }
        entry.graphicsCard = s.graphicsCard;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace fw
