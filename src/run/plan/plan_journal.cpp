#include "run/plan/plan_journal.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "common/text.h"
#include "run/plan/plan_options.h"

namespace fw {

namespace {

constexpr std::string_view kHead = "Framewright plan journal 1";

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string CrcText(std::string_view bytes) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(Crc32(bytes)));
    return text;
}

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

std::string SealedLine(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        line += Escape(field) + "\t";
    }
    return line + CrcText(line.substr(0, line.size() - 1)) + "\r\n";
}

// The fields of a line whose CRC matches; none for a damaged line.
std::optional<std::vector<std::string>> OpenLine(std::string_view line) {
    const auto tab = line.rfind('\t');
    if (tab == std::string_view::npos || line.substr(tab + 1) != CrcText(line.substr(0, tab))) {
        return std::nullopt;
    }
    std::vector<std::string> fields;
    std::string_view rest = line.substr(0, tab);
    while (true) {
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
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

const char* StateWord(EntryState state) {
    switch (state) {
        case EntryState::Started:
            return "started";
        case EntryState::Finished:
            return "finished";
        case EntryState::Failed:
            return "failed";
    }
    return "";
}

std::optional<JournalRecord> ReadRecord(const std::vector<std::string>& fields, int entryCount) {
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
    if ((fields.size() - 4) % 4 != 0 ||
        (record.state != EntryState::Finished && fields.size() != 4)) {
        return std::nullopt;
    }
    for (std::size_t i = 4; i < fields.size(); i += 4) {
        // An empty minimum or maximum is one the engine did not measure.
        const bool measured = !fields[i + 1].empty() || !fields[i + 3].empty();
        const auto minimum = ParseInt<std::int32_t>(fields[i + 1]);
        const auto average = ParseInt<std::int32_t>(fields[i + 2]);
        const auto maximum = ParseInt<std::int32_t>(fields[i + 3]);
        if (!average || (measured && (!minimum || !maximum))) {
            return std::nullopt;
        }
        record.scores.push_back({fields[i], {minimum, *average, maximum}});
    }
    return record;
}

}  // namespace

std::string EncodeJournal(const PlanJournal& journal) {
    std::string text = std::string(kHead) + "\r\n";
    text += SealedLine({"plan", journal.planHash, std::to_string(journal.entryCount)});
    for (const JournalRecord& record : journal.records) {
        std::vector<std::string> fields = {StateWord(record.state), std::to_string(record.entry),
                                           record.name, record.detail};
        for (const ResolutionScore& score : record.scores) {
            fields.push_back(score.resolution);
            fields.push_back(score.scores.minimum ? DecimalText(score.scores.minimum) : "");
            fields.push_back(std::to_string(score.scores.average));
            fields.push_back(score.scores.maximum ? DecimalText(score.scores.maximum) : "");
        }
        text += SealedLine(fields);
    }
    return text;
}

JournalReadResult DecodeJournal(std::string_view bytes) {
    JournalReadResult result;
    if (bytes.empty()) {
        return result;
    }
    result.status = JournalStatus::Unreadable;
    // Lines end in CR LF; a line cut inside that pair or a lone CR fails its CRC.
    std::vector<std::string_view> lines;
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
    if (lines.size() < 2 || lines[0] != kHead) {
        return result;
    }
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
    result.goodLines = 2;
    result.status = JournalStatus::Good;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto fields = OpenLine(lines[i]);
        std::optional<JournalRecord> record;
        if (fields) {
            record = ReadRecord(*fields, *count);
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
        const std::size_t index = static_cast<std::size_t>(record.entry - 1);
        if (record.state == EntryState::Started) {
            ++starts[index];
        } else {
            ended[index] = true;
        }
    }
    std::size_t next = 0;
    while (next < count && ended[next]) {
        ++next;
    }
    decision.next = next;
    if (read.status == JournalStatus::Damaged) {
        decision.message = "The plan's journal is damaged after line " +
                           std::to_string(read.goodLines) +
                           "; the plan goes on from what could be read.";
    }
    if (next == count) {
        if (decision.message.empty()) {
            decision.message = "Every entry of the plan has ended; /restart runs it again.";
        }
        return decision;
    }
    if (starts[next] >= kStartsBeforeGivingUp) {
        decision.giveUp = next;
        decision.giveUpReason = "The run was interrupted " + std::to_string(starts[next]) +
                                " times and is not tried again.";
    }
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
        outcomes.push_back(std::move(outcome));
    }
    for (const JournalRecord& record : journal.records) {
        const std::size_t index = static_cast<std::size_t>(record.entry - 1);
        if (index >= outcomes.size() || record.state == EntryState::Started) {
            continue;
        }
        PlanEntryOutcome& outcome = outcomes[index];
        outcome.state = record.state;
        outcome.reason = record.state == EntryState::Failed ? record.detail : "";
        outcome.reportPath = record.state == EntryState::Finished ? record.detail : "";
        outcome.scores = record.scores;
    }
    return outcomes;
}

}  // namespace fw
