/*
 * Runs a plan of benchmark entries unattended and reports how it ended. PlanSession::Begin loads
 * and checks the plan, probes every results folder, and opens the journal through a PlanRunner.
 * StartNext then takes the next entry, builds its request from the stored values and starts the
 * run; EntryRunEnded records the outcome and posts the next StartNext. When no entry is left,
 * Finish queues shared results, sends the outbox on its own thread when a hub is ready, and
 * WriteSummaryAndEnd writes the summary and ends with the exit code. A journal write that fails in
 * Begin, StartNext or EntryRunEnded ends the plan.
 */
#include "app/unattended_plan.h"

#include "app/display_mode_list.h"
#include "run/plan/plan_check.h"
#include "run/plan/stored_run_values.h"
#include "share/hub_address.h"
#include "share/outbox.h"
#include "share/share_round.h"
#include "share/share_status.h"

namespace fw {

namespace {

// A probe file shows whether a folder takes new files.
constexpr const char* kProbeName = "framewright-write-check.tmp";

}  // namespace

// An unwritten summary outweighs every entry; otherwise 3 of 3 finished gives Finished, 0 of 3
// NoEntryFinished, 1 of 3 SomeEntriesFailed. An empty list counts as all finished.
ExitCode PlanExitCode(const std::vector<PlanEntryOutcome>& outcomes, bool summaryWritten) {
    if (!summaryWritten) {
        return ExitCode::FilesNotSaved;
    }
    std::size_t finished = 0;
    for (const PlanEntryOutcome& outcome : outcomes) {
        finished += outcome.state == EntryState::Finished ? 1 : 0;
    }
    if (finished == outcomes.size()) {
        return ExitCode::Finished;
    }
    return finished == 0 ? ExitCode::NoEntryFinished : ExitCode::SomeEntriesFailed;
}

// Counts only Finished and Failed states; entries in any other state appear in the total alone,
// e.g. 3 entries with 1 finished and 1 failed read "3 entries: 1 finished, 1 failed.".
std::string PlanCountLine(const std::vector<PlanEntryOutcome>& outcomes) {
    int finished = 0;
    int failed = 0;
    for (const PlanEntryOutcome& outcome : outcomes) {
        finished += outcome.state == EntryState::Finished ? 1 : 0;
        failed += outcome.state == EntryState::Failed ? 1 : 0;
    }
    return std::to_string(outcomes.size()) + (outcomes.size() == 1 ? " entry: " : " entries: ") +
           std::to_string(finished) + " finished, " + std::to_string(failed) + " failed.";
}

PlanSession::PlanSession(PlanHost& host, BenchmarkRun& run) : host_(host), run_(run) {}

// Numbered from 1 for the user: index 0 of 4 entries reads "Plan entry 1 of 4".
std::string PlanSession::Place(std::size_t index) const {
    return "Plan entry " + std::to_string(index + 1) + " of " +
           std::to_string(plan_.entries.size());
}

void PlanSession::Begin() {
    if (!Load()) {
        host_.End(ExitCode::Refused);
        return;
    }
    // Every refusal comes before the journal is touched: a refused plan
    // leaves everything as it was.
    if (!FoldersWritable()) {
        host_.End(ExitCode::Refused);
        return;
    }
    runner_ = std::make_unique<PlanRunner>(host_.Form().platform().files, plan_);
    // The restart argument goes to the runner's opening; its message, when there is one, is said
    // before the first entry starts.
    const PlanOpening opening = runner_->Open(host_.Args().restart);
    if (!opening.journalWritten) {
        host_.Say("The plan's journal cannot be written to " + runner_->JournalPath() +
                  "; nothing runs.");
        host_.End(ExitCode::Refused);
        return;
    }
    if (!opening.message.empty()) {
        host_.Say(opening.message);
    }
    StartNext();
}

bool PlanSession::Load() {
    TForm1& form = host_.Form();
    Platform& platform = form.platform();
    const std::string& path = host_.Args().planPath;
    if (!platform.files.FileExists(path)) {
        host_.Say("The plan file " + path + " does not exist.");
        return false;
    }
    const std::optional<std::string> bytes = platform.files.ReadFile(path);
    if (!bytes) {
        host_.Say("The plan file " + path + " cannot be read.");
        return false;
    }
    // The store is opened before the stored values are read, since the check compares the plan
    // against them and every entry's request starts from them.
    form.Store.Open();
    stored_ = ReadStoredRunValues(form.Store);

    PlanCheckInput input;
    input.file = path;
    input.stored = stored_;
    input.displayModes = ListDisplayModes(platform.displayModes);
    // DirectX 10 counts as available only when the major version is exactly 6.
    input.directX10Available = platform.os.MajorVersion() == 6;
    input.defaultMode = RunMode(host_.Args());
    input.fileExists = [&platform](const std::string& file) {
        return platform.files.FileExists(file);
    };
    input.folderExists = [&platform](const std::string& folder) {
        return platform.files.FolderExists(folder);
    };
    PlanCheckResult checked = CheckPlan(*bytes, input);
    if (!checked.Ok()) {
        for (const PlanProblem& problem : checked.problems) {
            host_.Say(FormatProblem(problem));
        }
        host_.Say("The plan was not run.");
        return false;
    }
    plan_ = std::move(checked.plan);
    plan_.file = path;

    context_ = EntryContextOf(form);
    summaryFolder_ = form.ResultsFolder();
    // A trailing backslash is added so the probe and outbox names can be appended directly; an
    // empty folder stays empty.
    if (!summaryFolder_.empty() && summaryFolder_.back() != '\\') {
        summaryFolder_ += '\\';
    }
    return true;
}

bool PlanSession::FoldersWritable() {
    FileSystem& files = host_.Form().platform().files;
    // Collects the summary folder and each entry's results folder, once each, building each
    // entry's request the same way StartNext will.
    std::vector<std::string> folders{summaryFolder_};
    for (const PlanEntry& entry : plan_.entries) {
        const std::string folder =
            PlanEntryRequest(ApplyPlanEntry(stored_, entry), entry, context_).resultsFolder;
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    for (const std::string& folder : folders) {
        const std::string probe = folder + kProbeName;
        // An empty probe is written and removed at once; the first folder that refuses it stops
        // the plan before anything runs.
        if (!files.WriteFileAtomic(probe, "")) {
            host_.Say("The results folder " + folder + " cannot be written; the plan was not run.");
            return false;
        }
        files.RemoveFile(probe);
    }
    return true;
}

void PlanSession::StartNext() {
    // A stop asked between entries is honoured before the next entry is marked begun in the
    // journal.
    if (host_.StopRequested()) {
        // The entry that just ended is in the journal; the rest waits.
        host_.Say("Plan stopped; /plan " + host_.Args().planPath + " goes on with its next entry.");
        host_.End(ExitCode::Stopped);
        return;
    }
    bool recorded = true;
    // BeginNext reports through `recorded` whether the journal took the new entry; no index means
    // every entry is done.
    const std::optional<std::size_t> next = runner_->BeginNext(&recorded);
    if (!recorded) {
        host_.Say("The plan's journal cannot be written to " + runner_->JournalPath() +
                  "; the plan stops here and goes on at its next start.");
        host_.End(ExitCode::FilesNotSaved);
        return;
    }
    if (!next) {
        Finish();
        return;
    }
    const PlanEntry& entry = plan_.entries[*next];
    const RunRequest request = PlanEntryRequest(ApplyPlanEntry(stored_, entry), entry, context_);
    // The view in front gets this entry's request and place and forgets its last message, so a
    // failure reason read at the end belongs to this entry.
    UnattendedRunView& view = host_.RunViewInFront();
    view.SetRequest(request);
    view.SetPlace(Place(*next));
    view.ClearLastMessage();
    host_.Say(Place(*next) + ": [" + entry.name + "], " + request.modeTitle + ".");
    run_.Start(request);
}

void PlanSession::EntryRunEnded(RunEnd end) {
    // An end heard while no entry is current, such as before the runner exists, is ignored.
    const std::optional<std::size_t> current = runner_ ? runner_->Current() : std::nullopt;
    if (!current) {
        return;
    }
    const std::string place = Place(*current);
    const std::string& message = host_.RunViewInFront().LastMessage();
    if (end == RunEnd::Stopped) {
        // A deliberate stop: the entry runs again at the plan's next start,
        // and this start of it does not count as an interruption.
        if (!runner_->Stopped()) {
            host_.Say("The plan's journal cannot be written to " + runner_->JournalPath() +
                      "; the plan stops here.");
            host_.End(ExitCode::FilesNotSaved);
            return;
        }
        host_.Say(place + " stopped; /plan " + host_.Args().planPath + " goes on with it.");
        host_.End(ExitCode::Stopped);
        return;
    }
    bool recorded = false;
    const std::vector<std::string>& problems = run_.FinishProblems();
    // An entry counts as finished only when the run finished, wrote a report and listed no finish
    // problems; resolutions without samples add no score.
    if (end == RunEnd::Finished && !run_.State().ReportPath.empty() && problems.empty()) {
        std::vector<ResolutionScore> scores;
        for (const ResolutionOutcome& outcome : run_.Outcomes()) {
            if (outcome.statistics.count > 0) {
                scores.push_back(MakeResolutionScore(outcome.sizeText, outcome.statistics));
            }
        }
        recorded = runner_->Finished(run_.State().ReportPath, std::move(scores));
        host_.Say(place + " finished.");
        host_.SayResultPaths("  ");
        // Only a finish the journal recorded is queued, and only for an entry that asks to share
        // when a protector is available.
        if (recorded && plan_.entries[*current].share && host_.Protector() != nullptr) {
            QueueShared(*current);
        }
    } else {
        // A run that finished without all its files is no finished entry: the
        // summary and the exit code must not promise what is not there.
        std::string reason;
        // Finish problems, joined with spaces, come first; the view's last message is used only
        // when there are none, and a fixed text when that is empty too.
        for (const std::string& problem : problems) {
            reason += (reason.empty() ? "" : " ") + problem;
        }
        if (reason.empty()) {
            reason = message.empty() ? std::string("The run did not finish.") : message;
        }
        recorded = runner_->Failed(reason);
        host_.Say(place + " failed: " + reason);
    }
    if (!recorded) {
        host_.Say("The plan's journal cannot be written to " + runner_->JournalPath() +
                  "; the plan stops here.");
        host_.End(ExitCode::FilesNotSaved);
        return;
    }
    // The next entry starts once the run that just ended has returned.
    host_.Post([this] { StartNext(); });
}

namespace {

// "C:\...\result_143005__09_12_2008.htm" -> the JSON beside it.
std::string ResultFileOf(const std::string& reportPath) {
    const std::size_t dot = reportPath.find_last_of('.');
    // The extension after the last dot becomes .json; a path without a dot gets .json appended.
    return (dot == std::string::npos ? reportPath : reportPath.substr(0, dot)) + ".json";
}

}  // namespace

// Reads the result file beside the entry's report and queues it in the outbox under the summary
// folder; shareKeys_ keeps the payload key so the pass's answers can be matched back to the entry,
// and shareStates_ keeps the text the summary shows.
void PlanSession::QueueShared(std::size_t index) {
    Platform& platform = host_.Form().platform();
    const std::vector<PlanEntryOutcome> outcomes = runner_->Outcomes();
    if (host_.Protector() == nullptr || index >= outcomes.size() ||
        outcomes[index].reportPath.empty()) {
        return;
    }
    const std::string path = ResultFileOf(outcomes[index].reportPath);
    const std::optional<std::string> bytes = platform.files.ReadFile(path);
    if (!bytes) {
        shareStates_[index] = "not shared: the result file " + path + " cannot be read";
        return;
    }
    ShareSettings settings(host_.Form().Store, *host_.Protector());
    Outbox outbox(platform.files, OutboxFolder(summaryFolder_));
    const QueuedResult queued = QueueForSharing(settings, outbox, *bytes, path);
    shareKeys_[index] = queued.payload.key;
    // A payload error reads "not shared: " plus that error; a failed queue with no payload error
    // reads "not shared: the outbox cannot be written".
    shareStates_[index] = queued.queued
                              ? "waiting in the outbox"
                              : "not shared: " + (queued.payload.error.empty()
                                                      ? std::string("the outbox cannot be written")
                                                      : queued.payload.error);
}

void PlanSession::Finish() {
    // Entries finished in an earlier start of the plan are queued again (a
    // result already on the hub is answered "already stored", with its page).
    const std::vector<PlanEntryOutcome> outcomes = runner_->Outcomes();
    bool anyShared = false;
    for (std::size_t i = 0; i < outcomes.size() && i < plan_.entries.size(); ++i) {
        if (plan_.entries[i].share && outcomes[i].state == EntryState::Finished &&
            host_.Protector() != nullptr) {
            QueueShared(i);
            anyShared = true;
        }
    }
    // One text per outcome, left empty where the entry was not shared.
    std::vector<std::string> shared(outcomes.size());
    if (!anyShared) {
        WriteSummaryAndEnd(shared);
        return;
    }
    ShareSettings settings(host_.Form().Store, *host_.Protector());
    const ShareRound round = PrepareShareRound(settings);
    for (const auto& [index, state] : shareStates_) {
        shared[index] = state;
        // A result still waiting gets the round's message appended when the round has one.
        if (!round.message.empty() && state == "waiting in the outbox") {
            shared[index] += " (" + round.message + ")";
        }
    }
    HttpPoster* poster = host_.Poster();
    // With no target or no poster, the queued results stay in the outbox and the summary is
    // written without a send.
    if (!round.target || poster == nullptr) {
        if (!round.message.empty()) {
            host_.Say(round.message);
        }
        WriteSummaryAndEnd(shared);
        return;
    }
    host_.Say("Sending the shared results to " + HubAddressKey(round.target->hub) + ".");
    FileSystem& files = host_.Form().platform().files;
    const std::string folder = OutboxFolder(summaryFolder_);
    // The window's thread waits for nothing: the pass runs on its own thread
    // and hands its outcome back.
    sender_ = std::jthread([this, &files, folder, poster, target = *round.target, shared] {
        Outbox outbox(files, folder);
        UploadClient client(*poster);
        OutboxPass pass = outbox.Send(client, target);
        // Settling the settings, logging and writing the summary are posted back to the window's
        // thread; the sending thread itself touches no setting.
        host_.Post([this, pass = std::move(pass), shared]() mutable {
            ShareSettings after(host_.Form().Store, *host_.Protector());
            FinishShareRound(after, pass);
            for (const std::string& line : pass.traceLines) {
                host_.Log(line);
            }
            host_.Say(ShareStatusText(pass));
            for (const SentResult& result : pass.results) {
                // A key matches every entry queued under it, so each such entry takes that
                // result's answer.
                for (const auto& [index, key] : shareKeys_) {
                    if (key == result.key) {
                        shared[index] = ShareStateText(result);
                    }
                }
            }
            WriteSummaryAndEnd(shared);
        });
    });
}

void PlanSession::WriteSummaryAndEnd(const std::vector<std::string>& shared) {
    // The exit code follows summary.written, while each of the html and csv files is reported with
    // its own success.
    const SummaryFiles summary = runner_->WriteSummary(summaryFolder_, shared);
    const std::vector<PlanEntryOutcome> outcomes = runner_->Outcomes();
    host_.Say("Plan ended; " + PlanCountLine(outcomes));
    for (const auto& [path, written] : {std::pair{summary.html, summary.htmlWritten},
                                        std::pair{summary.csv, summary.csvWritten}}) {
        host_.Say(written ? "Summary: " + path
                          : "The plan's summary cannot be written to " + path + ".");
    }
    host_.End(PlanExitCode(outcomes, summary.written));
}

}  // namespace fw
