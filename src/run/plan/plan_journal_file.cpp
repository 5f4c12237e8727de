/*
 * Keeps the plan's journal in memory and writes it whole after every change. Open reads and
 * decodes the file, lets NextEntry choose where the plan goes on, keeps the read records only when
 * the journal still belongs to the plan, and records as failed each entry it gives up. Each Record
 * call appends one record for a valid index and then writes the whole journal through
 * WriteFileAtomic. The constructor starts from a fresh journal, so a Record call made before Open
 * replaces the file with a journal holding only the records made since.
 */
#include "run/plan/plan_journal_file.h"

namespace fw {

namespace {

// A journal of the plan that records nothing yet.
PlanJournal FreshJournal(const Plan& plan) {
    // Stamped with the plan's text hash and entry count, so that the written journal names the
    // plan as it is now; it starts with no records.
    return PlanJournal{plan.textHash, static_cast<int>(plan.entries.size()), {}};
}

}  // namespace

std::string JournalPathFor(const std::string& planPath) {
    return planPath + ".journal";
}

PlanJournalFile::PlanJournalFile(FileSystem& files, std::string path, const Plan& plan)
    : files_(files), path_(std::move(path)), plan_(plan), journal_(FreshJournal(plan)) {}

void PlanJournalFile::StartAfresh() {
    journal_ = FreshJournal(plan_);
}

ResumeDecision PlanJournalFile::Open(bool restart, bool* written) {
    ResumeDecision decision;
    std::string damage;  // told before anything else
    if (restart) {
        decision.startOver = true;
    } else {
        const std::optional<std::string> bytes = files_.ReadFile(path_);
        // A file that cannot be read decodes as an empty text, which DecodeJournal takes as a
        // missing journal.
        const JournalReadResult read = DecodeJournal(bytes ? *bytes : std::string());
        decision = NextEntry(plan_, read);
        // A journal that NextEntry sets aside is not kept, because its records belong to another
        // plan or cannot be read.
        if (!decision.startOver) {
            journal_ = read.journal;
        }
        // The loop below replaces the decision and its message, so only the damage notice is kept
        // aside to lead the text that is told.
        if (read.status == JournalStatus::Damaged) {
            damage = decision.message;
        }
    }
    if (decision.startOver) {
        StartAfresh();
    }
    std::string givenUp;
    // Each pass records one entry as failed and then decides again over the journal now held,
    // taken as good; the loop ends when no entry is left to give up.
    while (decision.giveUp) {
        const std::size_t index = *decision.giveUp;
        Append(EntryState::Failed, index, decision.giveUpReason, {});
        // Example: index 1 of an entry named Low adds " Entry 2 [Low] was interrupted too often
        // and is recorded as failed.", with a leading space.
        givenUp += " Entry " + std::to_string(index + 1) + " [" + plan_.entries[index].name +
                   "] was interrupted too often and is recorded as failed.";
        decision = NextEntry(plan_, {JournalStatus::Good, journal_, 0});
    }
    if (!givenUp.empty()) {
        std::string told = damage + givenUp;
        if (!decision.message.empty()) {
            told += " " + decision.message;
        }
        // Each notice begins with a space, which separates it from the damage text. With no damage
        // text, the leading space is cut: " Entry 2 ..." becomes "Entry 2 ...".
        decision.message = told.substr(told.front() == ' ' ? 1 : 0);
    }
    // Written even when nothing changed, so that a damaged journal is replaced by its good part
    // and a start-over leaves a fresh file. The decision returned does not depend on whether the
    // write succeeds.
    const bool ok = Write();
    if (written) {
        *written = ok;
    }
    return decision;
}

bool PlanJournalFile::RecordStarted(std::size_t index) {
    // The record is appended before the write, so a failed write leaves it in memory and the next
    // successful write puts it on disk.
    return Append(EntryState::Started, index, "", {}) && Write();
}

bool PlanJournalFile::RecordFinished(std::size_t index, const std::string& reportPath,
                                     std::vector<ResolutionScore> scores) {
    return Append(EntryState::Finished, index, reportPath, std::move(scores)) && Write();
}

bool PlanJournalFile::RecordFailed(std::size_t index, const std::string& reason) {
    return Append(EntryState::Failed, index, reason, {}) && Write();
}

bool PlanJournalFile::RecordStopped(std::size_t index) {
    return Append(EntryState::Stopped, index, "", {}) && Write();
}

bool PlanJournalFile::Append(EntryState state, std::size_t index, std::string detail,
                             std::vector<ResolutionScore> scores) {
    // An index outside the plan appends nothing, and the Record call returns false without
    // writing.
    if (index >= plan_.entries.size()) {
        return false;
    }
    // The stored number is one-based, and the entry's name is copied in, so the journal reads
    // without the plan.
    journal_.records.push_back({state, static_cast<int>(index + 1), plan_.entries[index].name,
                                std::move(detail), std::move(scores)});
    return true;
}

bool PlanJournalFile::Write() {
    return files_.WriteFileAtomic(path_, EncodeJournal(journal_));
}

}  // namespace fw
