#pragma once
// An unattended start: /run runs one benchmark with the stored options,
// /plan FILE every entry of a plan. It takes the window's place as the one
// who answers: it picks the mode the start panel would ask for, starts the
// run, tells the console and the run's log what happens, and ends the
// program with the exit code of the outcome.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/auto_share.h"
#include "app/command_args.h"
#include "app/form_main.h"
#include "app/run_controller.h"
#include "app/unattended_plan.h"
#include "app/unattended_run_view.h"
#include "platform/http_poster.h"
#include "platform/secret_protector.h"
#include "run/benchmark_run.h"

namespace fw {

struct UnattendedOutput {
    std::function<void(const std::string& line)> console;  // a line on the console
    std::function<void(const std::string& line)> log;      // a line of the run's log
    std::function<void(ExitCode)> end;                     // the program ends with this code
    // Runs work later on the user-interface thread, after the caller has
    // returned (the next entry of a plan starts once the last run is done).
    std::function<void(std::function<void()>)> post;
    // What a plan's "Share=1" sends with; without them the results only wait
    // in the outbox.
    SecretProtector* protector = nullptr;
    HttpPoster* poster = nullptr;
};

// Finished 0; aborted (the game failed, or could not be started or set up) 1;
// refused before anything changed 2; stopped 6. A finished run whose files
// could not all be saved is told apart by the caller (FilesNotSaved).
ExitCode ExitCodeFor(RunEnd end);

// "Resolution 2 of 4, 1024 × 768: minimum 35, average 40, maximum 45 FPS".
std::string ResolutionLine(const ResolutionOutcome& outcome, int number, int count);

class UnattendedSession final : public PlanHost {
public:
    UnattendedSession(const CommandArgs& args, TForm1& form, UnattendedOutput output);
    ~UnattendedSession();
    UnattendedSession(const UnattendedSession&) = delete;
    UnattendedSession& operator=(const UnattendedSession&) = delete;

    // The view the run is to report to (see RunController).
    RunView& View() { return view_; }

    // After FormCreate: refuses when the start-up found the program or the
    // game unusable, otherwise starts the run or the plan.
    void Begin(BenchmarkRun& run);

    // Stop: the run ends after its game process, with the files put back; a
    // plan stays where it is and goes on at its next start.
    void RequestStop();
    bool StopRequested() const override { return stopRequested_; }

    // A line for the console and the log.
    void Say(const std::string& line) override;
    // A line for the log only.
    void Log(const std::string& line) override;
    void End(ExitCode code) override;
    // The finished run's result files (JSON, CSV) and report, one line each.
    void SayResultPaths(const std::string& prefix) override;
    void Post(std::function<void()> work) override;

    TForm1& Form() override { return form_; }
    UnattendedRunView& RunViewInFront() override { return view_; }
    const CommandArgs& Args() const override { return args_; }
    SecretProtector* Protector() const override { return output_.protector; }
    HttpPoster* Poster() const override { return output_.poster; }

private:
    void BeginRun();
    void RunResolutionDone(const ResolutionOutcome& outcome);
    void RunEnded(RunEnd end);
    // "Upload every result after the run": queues the finished run's result
    // and sends the outbox, then ends with `code`, which the upload's
    // outcome does not change. False when the setting is off (nothing ends).
    bool ShareAfterRun(ExitCode code);

    CommandArgs args_;
    TForm1& form_;
    UnattendedOutput output_;
    FormRunView window_;
    UnattendedRunView view_;
    BenchmarkRun* run_ = nullptr;
    std::unique_ptr<PlanSession> plan_;
    bool ended_ = false;
    bool stopRequested_ = false;
    std::unique_ptr<ShareSettings> shareSettings_;
    std::unique_ptr<AutoShare> autoShare_;
    // Sends the outbox after the run; joined before what it uses goes.
    std::jthread sender_;
};

}  // namespace fw
