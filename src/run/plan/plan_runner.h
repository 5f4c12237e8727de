#pragma once
// The order of a plan's entries over its journal: where the plan goes on,
// each entry recorded as begun before its run and as finished or failed
// after it, and the summary once every entry has ended. The runs themselves
// are started by the caller, so that the order can be followed step by step
// (and killed after any step) without a real run.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "run/plan/plan.h"
#include "run/plan/plan_journal_file.h"
#include "run/plan/plan_outcome.h"

namespace fw {

struct PlanOpening {
    // What the user is told about the journal; empty when there is nothing to say.
    std::string message;
    // False when the journal beside the plan cannot be written: nothing runs.
    bool journalWritten = true;
};

struct SummaryFiles {
    std::string html;
    std::string csv;
    bool htmlWritten = false;
    bool csvWritten = false;
    bool written = false;  // both
};

class PlanRunner {
public:
    PlanRunner(FileSystem& files, const Plan& plan);
    PlanRunner(const PlanRunner&) = delete;
    PlanRunner& operator=(const PlanRunner&) = delete;

    // Reads the journal (ignores it with `restart`) and writes it as it stands.
    PlanOpening Open(bool restart);

    // The next entry that has not ended, recorded as begun; none when every
    // entry has ended. `recorded` is false when the journal could not be
    // written (the entry must not run: a crash would not be resumable).
    std::optional<std::size_t> BeginNext(bool* recorded = nullptr);

    // The entry under way ended; each is in the journal before it returns.
    bool Finished(const std::string& reportPath, std::vector<ResolutionScore> scores);
    bool Failed(const std::string& reason);
    // Stop ended the entry's run: it has not ended and runs again at the
    // plan's next start, and this start of it is no interruption.
    bool Stopped();

    // The entry under way, or none.
    std::optional<std::size_t> Current() const { return current_; }
    std::size_t Count() const { return plan_.entries.size(); }
    std::vector<PlanEntryOutcome> Outcomes() const;

    // "<plan name>_summary.htm" and ".csv" in `folder` (ending in a backslash).
    // `shared`: per entry, in plan order, its page on the hub or outbox state
    // ("" for none); may be empty.
    SummaryFiles WriteSummary(const std::string& folder,
                              const std::vector<std::string>& shared = {}) const;

    const std::string& JournalPath() const { return journal_.Path(); }

private:
    FileSystem& files_;
    const Plan& plan_;
    PlanJournalFile journal_;
    std::optional<std::size_t> current_;
};

}  // namespace fw
