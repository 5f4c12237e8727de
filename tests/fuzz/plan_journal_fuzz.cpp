// libFuzzer target over the plan journal's reader: whatever is found beside a
// plan, cut short or overwritten, is read without harm, and what it reads
// writes back to the same journal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "run/plan/plan_journal.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fw::JournalReadResult read = fw::DecodeJournal(bytes);
    // Only an empty input may count as missing; any byte at all means something was found beside
    // the plan.
    if (read.status == fw::JournalStatus::Missing) {
        Check(bytes.empty(), "a journal with bytes read as missing");
        return 0;
    }
    if (read.status == fw::JournalStatus::Unreadable) {
        // An unreadable journal must yield no records, so nothing from it can reach the resume
        // decision.
        Check(read.journal.records.empty(), "records from an unreadable journal");
        return 0;
    }
    // A readable journal has exactly two good lines besides its records, and each record adds one,
    // so 3 records need 5 good lines.
    Check(read.goodLines == static_cast<int>(read.journal.records.size()) + 2,
          "every record is one good line");
    for (const fw::JournalRecord& record : read.journal.records) {
        Check(record.entry >= 1 && record.entry <= read.journal.entryCount,
              "a record of an entry the plan does not have");
        // Only a finished entry may carry scores; any other state must have an empty list.
        Check(record.state == fw::EntryState::Finished || record.scores.empty(),
              "scores of an entry that did not finish");
        for (const fw::ResolutionScore& score : record.scores) {
            Check(score.runs >= 0, "a negative count of counted runs");
            for (double value :
                 {score.mean, score.median, score.standardDeviation, score.lowest, score.highest}) {
                // NaN or infinity in any of the five figures fails.
                Check(std::isfinite(value), "a score that is no number");
            }
        }
    }

    // The encoded journal must decode as Good and encode again to the same text, so writing it a
    // second time changes nothing.
    const std::string again = fw::EncodeJournal(read.journal);
    const fw::JournalReadResult reread = fw::DecodeJournal(again);
    Check(reread.status == fw::JournalStatus::Good, "a journal written back is not whole");
    Check(again == fw::EncodeJournal(reread.journal), "a journal does not read back the same");
    Check(reread.journal.records.size() == read.journal.records.size(),
          "a journal written back lost records");

    // The resume decision over a plan of the journal's size (kept small).
    if (read.journal.entryCount <= 64) {
        // A plan is built only for counts up to 64; it takes the journal's own hash and entry
        // count, so NextEntry has no reason to discard the journal and start over.
        fw::Plan plan;
        plan.textHash = read.journal.planHash;
        plan.entries.resize(static_cast<std::size_t>(read.journal.entryCount));
        const fw::ResumeDecision decision = fw::NextEntry(plan, read);
        Check(!decision.startOver, "the journal of this plan was thrown away");
        // next may equal entries.size(), one past the last index, but never more.
        Check(decision.next <= plan.entries.size(), "resumes beyond the last entry");
        // When NextEntry gives up an entry, that entry must be the one it would resume at.
        Check(!decision.giveUp || *decision.giveUp == decision.next,
              "gives up another entry than the next");
    }
    return 0;
}
