#pragma once
// The plan's journal on disk. Every change is written whole to a temporary
// name and put in place, so that a crash leaves either the journal before the
// change or the one after it.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "run/plan/plan_journal.h"

namespace fw {

// "night.ini" -> "night.ini.journal", beside the plan.
std::string JournalPathFor(const std::string& planPath);

class PlanJournalFile {
public:
    PlanJournalFile(FileSystem& files, std::string path, const Plan& plan);

    // Reads the journal (or ignores it when `restart`), decides where the plan
    // goes on, records as failed the entries it gives up, and writes the
    // journal as it now stands (a damaged one is written back whole). False in
    // `written` when the journal could not be written.
    ResumeDecision Open(bool restart, bool* written = nullptr);

    // Each writes the journal at once; false when it could not be written.
    bool RecordStarted(std::size_t index);
    bool RecordFinished(std::size_t index, const std::string& reportPath,
                        std::vector<ResolutionScore> scores);
    bool RecordFailed(std::size_t index, const std::string& reason);
    bool RecordStopped(std::size_t index);

    const PlanJournal& Journal() const { return journal_; }
    const std::string& Path() const { return path_; }

private:
    bool Append(EntryState state, std::size_t index, std::string detail,
                std::vector<ResolutionScore> scores);
    bool Write();
    void StartAfresh();

    FileSystem& files_;
    std::string path_;
    const Plan& plan_;
    PlanJournal journal_;
};

}  // namespace fw
