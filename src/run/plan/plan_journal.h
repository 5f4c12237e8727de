#pragma once
// The journal beside a plan file: which entries have begun and how each ended,
// so that the plan goes on after a crash at its first unfinished entry. It is
// a text of lines, each with a CRC-32 of its own, so that a journal cut short
// or overwritten by foreign bytes is read up to its last good line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/plan/plan.h"
#include "run/plan/plan_outcome.h"

namespace fw {

struct JournalRecord {
    EntryState state = EntryState::Started;
    int entry = 0;  // one-based number of the entry in the plan
    std::string name;
    std::string detail;                   // Finished: the report's path; Failed: the reason
    std::vector<ResolutionScore> scores;  // Finished only
};

struct PlanJournal {
    std::string planHash;
    int entryCount = 0;
    std::vector<JournalRecord> records;
};

enum class JournalStatus {
    Missing,     // no journal: the plan has not run yet
    Good,        // every line read
    Damaged,     // read up to the first line that is not whole
    Unreadable,  // not a journal, or its head is damaged
};

struct JournalReadResult {
    JournalStatus status = JournalStatus::Missing;
    PlanJournal journal;
    int goodLines = 0;  // lines read, the two head lines included
};

std::string EncodeJournal(const PlanJournal& journal);
// An empty text is a missing journal.
JournalReadResult DecodeJournal(std::string_view bytes);

// An entry begun this many times without an end is given up as failed, so that
// an entry that brings the machine down does not stop the plan for good. A
// start that Stop ended is no such interruption and does not count.
inline constexpr int kStartsBeforeGivingUp = 2;

struct ResumeDecision {
    // The index (zero-based) of the entry to run next; the number of entries
    // when every entry has ended.
    std::size_t next = 0;
    // The journal does not belong to this plan as it is now, or cannot be
    // read: it is written afresh and the plan runs from its first entry.
    bool startOver = false;
    // An entry that was begun kStartsBeforeGivingUp times and never ended: it
    // is to be recorded as failed (with giveUpReason) before anything runs.
    std::optional<std::size_t> giveUp;
    std::string giveUpReason;
    // What the user is told about the journal; empty when there is nothing to say.
    std::string message;
};

ResumeDecision NextEntry(const Plan& plan, const JournalReadResult& read);

// Every entry of the plan with how it ended by the journal's last record of it.
std::vector<PlanEntryOutcome> PlanOutcomes(const Plan& plan, const PlanJournal& journal);

}  // namespace fw
