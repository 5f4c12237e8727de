/*
 * Steps a plan through its entries, with the journal as the only record of which have ended.
 * BeginNext works out the outcomes from the journal each time and records the first entry still at
 * Started as begun. Finished, Failed or Stopped then records that entry's end and clears the entry
 * under way, so each must follow a successful BeginNext. WriteSummary writes an HTML page and a
 * CSV file from the same outcomes.
 */
#include "run/plan/plan_runner.h"

#include "run/plan/plan_summary.h"

namespace fw {

PlanRunner::PlanRunner(FileSystem& files, const Plan& plan)
    : files_(files), plan_(plan), journal_(files, JournalPathFor(plan.file), plan) {}

PlanOpening PlanRunner::Open(bool restart) {
    PlanOpening opening;
    const ResumeDecision decision = journal_.Open(restart, &opening.journalWritten);
    opening.message = decision.message;
    // Opening clears the entry under way, so a Finished, Failed or Stopped call made before the
    // next BeginNext returns false.
    current_.reset();
    return opening;
}

std::optional<std::size_t> PlanRunner::BeginNext(bool* recorded) {
    if (recorded) {
        *recorded = true;
    }
    // An entry left under way is dropped without a record, and its Started record stays the
    // journal's last word on it.
    current_.reset();
    const std::vector<PlanEntryOutcome> outcomes = Outcomes();
    for (std::size_t index = 0; index < outcomes.size(); ++index) {
        if (outcomes[index].state != EntryState::Started) {
            continue;  // ended, by this start or an earlier one
        }
        // A start that cannot be written leaves no entry under way and returns none, as when every
        // entry has ended; only `recorded` tells the two apart.
        if (!journal_.RecordStarted(index)) {
            if (recorded) {
                *recorded = false;
            }
            return std::nullopt;
        }
        current_ = index;
        return index;
    }
    return std::nullopt;
}

bool PlanRunner::Finished(const std::string& reportPath, std::vector<ResolutionScore> scores) {
    if (!current_) {
        return false;
    }
    const std::size_t index = *current_;
    // Cleared before the write, so that even a failed write ends the entry here; a second call
    // returns false instead of recording twice.
    current_.reset();
    return journal_.RecordFinished(index, reportPath, std::move(scores));
}

bool PlanRunner::Failed(const std::string& reason) {
    if (!current_) {
        return false;
    }
    const std::size_t index = *current_;
    current_.reset();
    return journal_.RecordFailed(index, reason);
}

bool PlanRunner::Stopped() {
    if (!current_) {
        return false;
    }
    const std::size_t index = *current_;
    current_.reset();
    return journal_.RecordStopped(index);
}

std::vector<PlanEntryOutcome> PlanRunner::Outcomes() const {
    return PlanOutcomes(plan_, journal_.Journal());
}

SummaryFiles PlanRunner::WriteSummary(const std::string& folder,
                                      const std::vector<std::string>& shared) const {
    SummaryFiles files;
    const std::string base = SummaryBaseName(plan_.file);
    // "night_summary" -> "night": the page names the plan.
    const std::string planName = base.substr(0, base.size() - std::string("_summary").size());
    files.html = folder + base + ".htm";
    files.csv = folder + base + ".csv";
    std::vector<PlanEntryOutcome> outcomes = Outcomes();
    // Texts beyond the entries are ignored, and entries beyond the list keep an empty one; the
    // Shared column then appears only if a given text is not empty.
    for (std::size_t i = 0; i < outcomes.size() && i < shared.size(); ++i) {
        outcomes[i].shared = shared[i];
    }
    files.htmlWritten = files_.WriteFileAtomic(files.html, SummaryHtml(planName, outcomes, folder));
    files.csvWritten = files_.WriteFileAtomic(files.csv, SummaryCsv(outcomes));
    // Each file is written on its own, so one can be written while the other is not.
    files.written = files.htmlWritten && files.csvWritten;
    return files;
}

}  // namespace fw
