/*
 * Writes and reads the journal of a plan run and decides where a resumed plan goes on. The journal
 * is a head line, then lines of tab-separated escaped fields, each ending with a CRC of the rest,
 * so a cut or altered line is found. DecodeJournal reads both head versions and keeps the records
 * up to the first bad line. NextEntry compares the journal's plan hash and entry count with the
 * plan before counting starts and ends. PlanOutcomes pairs each plan entry with its last finished
 * or failed record.
 */
#include "run/plan/plan_journal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "common/text.h"
#include "run/plan/plan_options.h"

namespace fw {

namespace {

// Version 2 keeps each resolution's counted runs; version 1, of earlier
// Framewrights, kept only the first counted run and is still read.
constexpr std::string_view kHead = "Framewright plan journal 2";
constexpr std::string_view kHeadVersion1 = "Framewright plan journal 1";
// A version 2 score is the resolution, its run count and five numbers; a version 1 score is the
// resolution and three whole numbers.
constexpr std::size_t kScoreFields = 7;
constexpr std::size_t kScoreFieldsVersion1 = 4;

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // The byte goes through unsigned char so bytes above 127 do not sign-extend. The mask
        // below is all ones only when the low bit is set, so the constant is XORed in just for
        // those bits.
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string CrcText(std::string_view bytes) {
    // Eight hex digits and the terminator fill the buffer exactly.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(Crc32(bytes)));
    return text;
}

// Backslash, tab, CR and LF are written as two-character escapes, so no field can hold a raw tab
// or line end that would split a field or a line. For example, a tab inside a field becomes
// backslash and "t".
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the end, or an escape other than the four written by Escape, makes
        // the whole line unreadable.
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Each field is followed by a tab, and the CRC is taken over the line without that last tab and
// put after it. For example, the fields plan, h and 3 give "plan<TAB>h<TAB>3<TAB>" followed by the
// CRC of "plan<TAB>h<TAB>3".
std::string SealedLine(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        line += Escape(field) + "\t";
    }
    return line + CrcText(line.substr(0, line.size() - 1)) + "\r\n";
}

// The fields of a line whose CRC matches; none for a damaged line.
std::optional<std::vector<std::string>> OpenLine(std::string_view line) {
    // The last tab separates the fields from the CRC. The CRC is compared as text, so only the
    // eight lowercase hex digits CrcText writes will match.
    const auto tab = line.rfind('\t');
    if (tab == std::string_view::npos || line.substr(tab + 1) != CrcText(line.substr(0, tab))) {
        return std::nullopt;
    }
    std::vector<std::string> fields;
    std::string_view rest = line.substr(0, tab);
    while (true) {
        // Escaped fields hold no raw tab, so splitting at each tab gives back exactly the fields
        // written.
        const auto next = rest.find('\t');
        auto field = Unescape(rest.substr(0, next));
        if (!field) {
            return std::nullopt;
        }
        fields.push_back(std::move(*field));
        if (next == std::string_view::npos) {
            return fields;
        }
        rest = rest.substr(next + 1);
    }
}

template <typename Int>
std::optional<Int> ParseInt(const std::string& text) {
    Int value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be read and it may not be empty; from_chars takes no leading spaces or
    // plus sign.
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Shortest text that reads back as the same number.
std::string NumberText(double value) {
    // to_chars without a precision writes the shortest text that reads back to the same double; if
    // it fails, "0" is written.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Infinity and NaN are refused even though from_chars can read them.
    if (error != std::errc() || stop != end || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The caller makes sure that the seven fields from `at` on exist, by requiring the score fields to
// be a whole multiple of the score length.
std::optional<ResolutionScore> ReadScore(const std::vector<std::string>& fields, std::size_t at) {
    ResolutionScore score;
    score.resolution = fields[at];
    const auto runs = ParseInt<int>(fields[at + 1]);
    if (!runs || *runs < 0) {
        return std::nullopt;
    }
    score.runs = *runs;
    double* values[] = {&score.mean, &score.median, &score.standardDeviation, &score.lowest,
                        &score.highest};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const auto value = ParseNumber(fields[at + 2 + i]);
        if (!value) {
            return std::nullopt;
        }
        *values[i] = *value;
    }
    return score;
}

// A version 1 score: the first counted run's three whole numbers, which say
// nothing of the counted runs; only the resolution's name is kept.
std::optional<ResolutionScore> ReadScoreVersion1(const std::vector<std::string>& fields,
                                                 std::size_t at) {
    // The three numbers must be valid whole numbers but are thrown away; the score is otherwise
    // left as a default ResolutionScore.
    for (std::size_t i = 1; i < kScoreFieldsVersion1; ++i) {
        if (!ParseInt<std::int32_t>(fields[at + i])) {
            return std::nullopt;
        }
    }
    ResolutionScore score;
    score.resolution = fields[at];
    return score;
}

const char* StateWord(EntryState state) {
    switch (state) {
        case EntryState::Started:
            return "started";
        case EntryState::Finished:
            return "finished";
        case EntryState::Failed:
            return "failed";
        case EntryState::Stopped:
            return "stopped";
    }
    return "";
}

std::optional<JournalRecord> ReadRecord(const std::vector<std::string>& fields, int entryCount,
                                        std::size_t scoreFields) {
    // A record needs its state word, entry number, name and detail. The entry number must lie
    // within the journal's own entry count, so it can later index arrays of that size.
    if (fields.size() < 4) {
        return std::nullopt;
    }
    JournalRecord record;
    if (fields[0] == "started") {
        record.state = EntryState::Started;
    } else if (fields[0] == "finished") {
        record.state = EntryState::Finished;
    } else if (fields[0] == "failed") {
        record.state = EntryState::Failed;
    } else if (fields[0] == "stopped") {
        record.state = EntryState::Stopped;
    } else {
        return std::nullopt;
    }
    const auto entry = ParseInt<int>(fields[1]);
    if (!entry || *entry < 1 || *entry > entryCount) {
        return std::nullopt;
    }
    record.entry = *entry;
    record.name = fields[2];
    record.detail = fields[3];
    // Only a finished record may carry scores, and their fields must fill whole scores. For
    // example, in version 2, 4 plus 14 fields give two scores, while 4 plus 10 fields are refused.
    if ((fields.size() - 4) % scoreFields != 0 ||
        (record.state != EntryState::Finished && fields.size() != 4)) {
        return std::nullopt;
    }
    for (std::size_t i = 4; i < fields.size(); i += scoreFields) {
        auto score =
            scoreFields == kScoreFields ? ReadScore(fields, i) : ReadScoreVersion1(fields, i);
        if (!score) {
            return std::nullopt;
        }
        record.scores.push_back(std::move(*score));
    }
    return record;
}

}  // namespace

std::string EncodeJournal(const PlanJournal& journal) {
    // The head line carries no CRC and always names version 2; the plan line is sealed like every
    // record.
    std::string text = std::string(kHead) + "\r\n";
    text += SealedLine({"plan", journal.planHash, std::to_string(journal.entryCount)});
    for (const JournalRecord& record : journal.records) {
        std::vector<std::string> fields = {StateWord(record.state), std::to_string(record.entry),
                                           record.name, record.detail};
        for (const ResolutionScore& score : record.scores) {
            fields.push_back(score.resolution);
            fields.push_back(std::to_string(score.runs));
            for (double value :
                 {score.mean, score.median, score.standardDeviation, score.lowest, score.highest}) {
                fields.push_back(NumberText(value));
            }
        }
        text += SealedLine(fields);
    }
    return text;
}

JournalReadResult DecodeJournal(std::string_view bytes) {
    JournalReadResult result;
    // Empty bytes give the result as default-constructed; any other bytes count as unreadable
    // until the head and plan lines pass.
    if (bytes.empty()) {
        return result;
    }
    result.status = JournalStatus::Unreadable;
    // Lines end in CR LF; a line cut inside that pair or a lone CR fails its CRC.
    std::vector<std::string_view> lines;
    // Lines are split at LF with a trailing CR dropped. A final CR LF adds no empty line, while a
    // last line without LF is kept and must pass its CRC.
    for (std::size_t start = 0; start < bytes.size();) {
        const auto end = bytes.find('\n', start);
        std::string_view line = bytes.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    // The head must be one of the two known texts, and the sealed plan line must follow it.
    if (lines.size() < 2 || (lines[0] != kHead && lines[0] != kHeadVersion1)) {
        return result;
    }
    const std::size_t scoreFields = lines[0] == kHead ? kScoreFields : kScoreFieldsVersion1;
    const auto head = OpenLine(lines[1]);
    if (!head || head->size() != 3 || (*head)[0] != "plan") {
        return result;
    }
    const auto count = ParseInt<int>((*head)[2]);
    if (!count || *count < 0) {
        return result;
    }
    result.journal.planHash = (*head)[1];
    result.journal.entryCount = *count;
    // goodLines counts the head and plan lines too, so it is the number of lines read before the
    // damage.
    result.goodLines = 2;
    result.status = JournalStatus::Good;
    // Reading stops at the first line that fails its CRC or its record rules, so the records kept
    // are always a prefix of the file, and good lines after a bad one are ignored.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto fields = OpenLine(lines[i]);
        std::optional<JournalRecord> record;
        if (fields) {
            record = ReadRecord(*fields, *count, scoreFields);
        }
        if (!record) {
            result.status = JournalStatus::Damaged;
            break;
        }
        result.journal.records.push_back(std::move(*record));
        ++result.goodLines;
    }
    return result;
}

ResumeDecision NextEntry(const Plan& plan, const JournalReadResult& read) {
    ResumeDecision decision;
    const std::size_t count = plan.entries.size();
    // A missing journal starts over without a message; an unreadable one starts over with a
    // message.
    if (read.status == JournalStatus::Missing) {
        decision.startOver = true;
        return decision;
    }
    if (read.status == JournalStatus::Unreadable) {
        decision.startOver = true;
        decision.message =
            "The plan's journal cannot be read; the plan starts from its first entry.";
        return decision;
    }
    // Any change to the plan's bytes changes its hash, so even a journal that holds the same
    // entries starts over.
    if (read.journal.planHash != plan.textHash ||
        read.journal.entryCount != static_cast<int>(count)) {
        decision.startOver = true;
        decision.message =
            "The plan file has changed since its journal was written; the plan starts from its "
            "first entry.";
        return decision;
    }

    std::vector<bool> ended(count, false);
    std::vector<int> starts(count, 0);
    for (const JournalRecord& record : read.journal.records) {
        // In range because ReadRecord kept entries within the journal's count, which equals the
        // plan's entry count here.
        const std::size_t index = static_cast<std::size_t>(record.entry - 1);
        switch (record.state) {
            case EntryState::Started:
                ++starts[index];
                break;
            case EntryState::Stopped:
                // A deliberate stop, not an interruption: that start does not count.
                starts[index] = std::max(0, starts[index] - 1);
                break;
            case EntryState::Finished:
            case EntryState::Failed:
                ended[index] = true;
                break;
        }
    }
    std::size_t next = 0;
    // The first entry not yet ended is next, even when later ones ended. For example, ended flags
    // of true, false and true give entry index 1.
    while (next < count && ended[next]) {
        ++next;
    }
    decision.next = next;
    if (read.status == JournalStatus::Damaged) {
        decision.message = "The plan's journal is damaged after line " +
                           std::to_string(read.goodLines) +
                           "; the plan goes on from what could be read.";
    }
    // When every entry has ended, next equals the entry count and no entry is given up.
    if (next == count) {
        if (decision.message.empty()) {
            decision.message = "Every entry of the plan has ended; /restart runs it again.";
        }
        return decision;
    }
    // An entry started this often without ending is marked to be given up, with the count in the
    // reason.
    if (starts[next] >= kStartsBeforeGivingUp) {
        decision.giveUp = next;
        decision.giveUpReason = "The run was interrupted " + std::to_string(starts[next]) +
                                " times and is not tried again.";
    }
    // A damage message is not replaced, and a journal with no records gives no message.
    if (decision.message.empty() && !read.journal.records.empty()) {
        decision.message = "The plan goes on with entry " + std::to_string(next + 1) + " [" +
                           plan.entries[next].name + "].";
    }
    return decision;
}

std::vector<PlanEntryOutcome> PlanOutcomes(const Plan& plan, const PlanJournal& journal) {
    std::vector<PlanEntryOutcome> outcomes;
    for (const PlanEntry& entry : plan.entries) {
        PlanEntryOutcome outcome;
        outcome.name = entry.name;
        outcome.options.push_back({kPlanModeName, entry.mode == BenchMode::Cpu ? "CPU" : "VGA", 0});
        if (!entry.level.empty()) {
            outcome.options.push_back({kPlanLevelName, entry.level, 0});
        }
        outcome.options.insert(outcome.options.end(), entry.values.begin(), entry.values.end());
        if (entry.share) {
            outcome.options.push_back({kPlanShareName, "1", 0});
        }
        outcomes.push_back(std::move(outcome));
    }
    for (const JournalRecord& record : journal.records) {
        const std::size_t index = static_cast<std::size_t>(record.entry - 1);
        // The bound check is needed because this journal is not compared against the plan here.
        // Started and stopped records change no outcome.
        if (index >= outcomes.size() || record.state == EntryState::Started ||
            record.state == EntryState::Stopped) {
            continue;
        }
        PlanEntryOutcome& outcome = outcomes[index];
        // A later finished or failed record of the same entry replaces an earlier one. The detail
        // is the failure's reason or the finished run's report path, depending on the state.
        outcome.state = record.state;
        outcome.reason = record.state == EntryState::Failed ? record.detail : "";
        outcome.reportPath = record.state == EntryState::Finished ? record.detail : "";
        outcome.scores = record.scores;
    }
    return outcomes;
}

}  // namespace fw
