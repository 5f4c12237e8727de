#pragma once
// /plan FILE: the plan is read and checked whole, then its entries run one
// after another over the journal beside it, each with its own values over
// the stored ones (which stay unchanged); at the end the summary goes to the
// results folder.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/command_args.h"
#include "app/form_main.h"
#include "app/plan_entry_request.h"
#include "app/unattended_run_view.h"
#include "platform/http_poster.h"
#include "platform/secret_protector.h"
#include "run/benchmark_run.h"
#include "run/plan/plan.h"
#include "run/plan/plan_runner.h"

namespace fw {

// What a plan needs of the unattended start that runs it (the start knows
// the plan, the plan only this): the console and log, the program's end, the
// run's view and the form whose stored values the entries go over.
class PlanHost {
public:
    // A line for the console and the log.
    virtual void Say(const std::string& line) = 0;
    virtual void End(ExitCode code) = 0;
    // The finished run's result files and report, one line each.
    virtual void SayResultPaths(const std::string& prefix) = 0;
    // Runs work later on the user-interface thread, after the caller has returned.
    virtual void Post(std::function<void()> work) = 0;
    virtual bool StopRequested() const = 0;
    virtual TForm1& Form() = 0;
    virtual UnattendedRunView& RunViewInFront() = 0;
    virtual const CommandArgs& Args() const = 0;
    // A line for the log only.
    virtual void Log(const std::string& line) = 0;
    // What a plan's "Share=1" sends with; without them (null) the results
    // only wait in the outbox.
    virtual SecretProtector* Protector() const = 0;
    virtual HttpPoster* Poster() const = 0;

protected:
    ~PlanHost() = default;
};

// How a plan whose entries have all ended ends: a summary that could not be
// written is told first (a script must not look for it); then every entry
// finished 0, none finished NoEntryFinished, some of each SomeEntriesFailed.
ExitCode PlanExitCode(const std::vector<PlanEntryOutcome>& outcomes, bool summaryWritten);

// "3 entries: 2 finished, 1 failed."
std::string PlanCountLine(const std::vector<PlanEntryOutcome>& outcomes);

class PlanSession {
public:
    PlanSession(PlanHost& host, BenchmarkRun& run);

    // Reads, checks and opens the plan, then starts its next entry.
    void Begin();
    // The run of the entry under way ended.
    void EntryRunEnded(RunEnd end);

private:
    bool Load();
    bool FoldersWritable();
    void StartNext();
    void Finish();
    // Share=1: the finished entry's result waits in the outbox.
    void QueueShared(std::size_t index);
    // The summary with what became of each shared result, and the end.
    void WriteSummaryAndEnd(const std::vector<std::string>& shared);
    std::string Place(std::size_t index) const;

    PlanHost& host_;
    BenchmarkRun& run_;
    Plan plan_;
    SettingsValues stored_;
    EntryRequestContext context_;
    std::string summaryFolder_;
    std::unique_ptr<PlanRunner> runner_;
    // Sends the outbox after the last entry, off the window's thread.
    std::map<std::size_t, std::string> shareKeys_;    // entry -> result key
    std::map<std::size_t, std::string> shareStates_;  // entry -> outbox state
    std::jthread sender_;
};

}  // namespace fw
