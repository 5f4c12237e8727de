/*
 * Drives a start with no one at the window. Begin refuses when start-up left the run button
 * disabled, hands a /plan start to PlanSession, or clicks the mode button and starts the run with
 * the form's request. The view calls back into RunResolutionDone and RunEnded. RunEnded passes a
 * plan's ends to the plan; otherwise it reports the outcome, may share the result, and calls End.
 * End acts once: it puts back game files, then hands the exit code to the output. Say writes to
 * the console and the log, Log to the log only.
 */
#include "app/unattended_session.h"

#include "results/demo_log.h"
#include "results/result_file.h"

namespace fw {

// Aborted, LaunchFailed and None, and any value not listed, fall out of the switch to GameFault.
ExitCode ExitCodeFor(RunEnd end) {
    switch (end) {
        case RunEnd::Finished:
            return ExitCode::Finished;
        case RunEnd::Refused:
            return ExitCode::Refused;
        case RunEnd::Stopped:
            return ExitCode::Stopped;
        case RunEnd::Aborted:
        case RunEnd::LaunchFailed:
        case RunEnd::None:
            break;
    }
    return ExitCode::GameFault;
}

std::string ResolutionLine(const ResolutionOutcome& outcome, int number, int count) {
    std::string line = "Resolution " + std::to_string(number) + " of " + std::to_string(count) +
                       ", " + outcome.sizeText + ": ";
    // A resolution without scores is reported as having no counted run.
    if (!outcome.scores) {
        return line + "no counted run";
    }
    // When either bound is missing, each value is written by ReportText with its own unit instead
    // of one shared "FPS" at the end.
    if (!outcome.scores->minimum || !outcome.scores->maximum) {
        // Each value with its own unit, so that "not measured" stands alone.
        return line + "minimum " + ReportText(outcome.scores->minimum) + ", average " +
               ReportText(outcome.scores->average) + ", maximum " +
               ReportText(outcome.scores->maximum);
    }
    return line + "minimum " + DecimalText(outcome.scores->minimum) + ", average " +
           DecimalText(outcome.scores->average) + ", maximum " +
           DecimalText(outcome.scores->maximum) + " FPS";
}

// The callbacks capture this; view_ is a member, so it cannot outlive the session it calls.
UnattendedSession::UnattendedSession(const CommandArgs& args, TForm1& form, UnattendedOutput output)
    : args_(args), form_(form), output_(std::move(output)), window_(form), view_(window_) {
    view_.OnLog = [this](const std::string& line) { Log(line); };
    view_.OnResolutionDone = [this](const ResolutionOutcome& outcome) {
        RunResolutionDone(outcome);
    };
    view_.OnRunEnded = [this](RunEnd end) { RunEnded(end); };
}

UnattendedSession::~UnattendedSession() = default;

void UnattendedSession::Say(const std::string& line) {
    if (output_.console) {
        output_.console(line);
    }
    Log(line);
}

void UnattendedSession::Log(const std::string& line) {
    if (output_.log) {
        output_.log(line);
    }
}

void UnattendedSession::End(ExitCode code) {
    // Only the first call acts: later calls neither put files back again nor hand a second exit
    // code to output_.end.
    if (ended_) {
        return;
    }
    ended_ = true;
    // The program ends here as it does by Exit: what a run left aside (a game
    // that could not start leaves everything set aside) comes back first.
    if (run_ != nullptr) {
        // Files are put back before the exit code is logged and passed on, so any line about files
        // left comes before the end.
        const std::vector<std::string> left = run_->PutBackOnLeaving();
        if (!left.empty()) {
            std::string names;
            for (const std::string& path : left) {
                // Joins the paths with ", ", so two files read "a, b".
                names += (names.empty() ? "" : ", ") + path;
            }
            Say("These game files could not be put back: " + names +
                "; the next start puts them back.");
        }
    }
    Log("Exit code " + std::to_string(static_cast<int>(code)) + ".");
    if (output_.end) {
        output_.end(code);
    }
}

void UnattendedSession::Post(std::function<void()> work) {
    if (output_.post) {
        output_.post(std::move(work));
    } else {
        // Without a post callback the work runs at once, inside the caller, rather than after it
        // returns.
        work();
    }
}

void UnattendedSession::SayResultPaths(const std::string& prefix) {
    if (run_ == nullptr || run_->State().ReportPath.empty()) {
        return;
    }
    const std::string& report = run_->State().ReportPath;
    // The folder keeps its trailing backslash; a report path with no backslash gives npos, and
    // npos + 1 wraps to 0, leaving the folder empty.
    const std::string folder = report.substr(0, report.find_last_of('\\') + 1);
    const std::string& timestamp = run_->State().Timestamp;
    // Only result files that exist are named; the report line follows either way.
    for (const std::string& name : {ResultJsonFileName(timestamp), ResultCsvFileName(timestamp)}) {
        if (form_.platform().files.FileExists(folder + name)) {
            Say(prefix + "Result file: " + folder + name);
        }
    }
    Say(prefix + "Report: " + report);
}

void UnattendedSession::Begin(BenchmarkRun& run) {
    run_ = &run;
    // A start-up that found no settings key, no game or an unsupported game
    // version leaves the run button disabled; its dialog went to the log.
    if (!form_.BenchButton.Enabled()) {
        // The reason comes from the message line first, then the button's hint, then a general
        // sentence.
        std::string reason = form_.MessageLabel.Caption();
        if (reason.empty()) {
            reason = form_.BenchButton.Hint();
        }
        Say("Refused: " + (reason.empty() ? std::string("the benchmark cannot run.") : reason));
        End(ExitCode::Refused);
        return;
    }
    // For /plan the plan session takes over, and RunEnded passes every later run end to it.
    if (args_.action == LaunchAction::Plan) {
        plan_ = std::make_unique<PlanSession>(*this, run);
        plan_->Begin();
        return;
    }
    BeginRun();
}

void UnattendedSession::BeginRun() {
    // The mode button is clicked first so that BuildRunRequest reads the form in that mode.
    if (RunMode(args_) == BenchMode::Cpu) {
        form_.CPUButtonClick();
    } else {
        form_.VGAButtonClick();
    }
    RunRequest request = form_.BuildRunRequest();
    request.openResults = false;
    // The count must be set before Start so the first status line has its "of M". The last message
    // is emptied so that a refusal or abort reports this run's reason.
    view_.SetRequest(request);
    view_.ClearLastMessage();
    Say("Framewright: " + request.modeTitle + " with the stored options.");
    run_->Start(request);
}

void UnattendedSession::RequestStop() {
    stopRequested_ = true;
    // Before Begin there is no run; the flag alone is kept for StopRequested.
    if (run_ != nullptr) {
        Log("Stop requested: the run ends after the game under way.");
        run_->RequestStop();
    }
}

void UnattendedSession::RunResolutionDone(const ResolutionOutcome& outcome) {
    if (run_ == nullptr) {
        return;
    }
    // The resolution number is the count of outcomes the run holds when this callback comes; the
    // total comes from the run's state.
    const int number = static_cast<int>(run_->Outcomes().size());
    Say(ResolutionLine(outcome, number, run_->State().TotalCount));
}

void UnattendedSession::RunEnded(RunEnd end) {
    if (plan_) {
        plan_->EntryRunEnded(end);
        return;
    }
    // Refused, Stopped and every other non-finished end give the view's last message as the
    // reason.
    const std::string& message = view_.LastMessage();
    switch (end) {
        case RunEnd::Finished:
            // A finished run with problems ends with FilesNotSaved instead of Finished, after the
            // paths it has and each problem are told.
            if (run_ != nullptr && !run_->FinishProblems().empty()) {
                // A script must not go looking for files that are not there.
                SayResultPaths("");
                for (const std::string& problem : run_->FinishProblems()) {
                    Say("Incomplete: " + problem);
                }
                End(ExitCode::FilesNotSaved);
                return;
            }
            SayResultPaths("");
            // True means ShareAfterRun has taken over the call to End, either directly or from the
            // send's completion.
            if (ShareAfterRun(ExitCodeFor(end))) {
                return;
            }
            break;
        case RunEnd::Refused:
            Say("Refused: " + message);
            break;
        case RunEnd::Stopped:
            Say("Stopped: " + message);
            break;
        default:
            Say("Aborted: " + message);
            break;
    }
    End(ExitCodeFor(end));
}

bool UnattendedSession::ShareAfterRun(ExitCode code) {
    // Sharing needs the protector, the poster, a run and a report path; without any one of them
    // the caller ends the program itself.
    if (output_.protector == nullptr || output_.poster == nullptr || run_ == nullptr ||
        run_->State().ReportPath.empty()) {
        return false;
    }
    shareSettings_ = std::make_unique<ShareSettings>(form_.Store, *output_.protector);
    // With the setting off, End is likewise left to the caller.
    if (!shareSettings_->UploadAfterRun()) {
        return false;
    }
    const std::string& report = run_->State().ReportPath;
    const std::string folder = report.substr(0, report.find_last_of('\\') + 1);
    AutoShareServices services;
    services.resultsFolder = [folder] { return folder; };
    services.trace = [this](const std::string& line) { Log(line); };
    services.status = [this](const std::string& line) { Say("Sharing: " + line); };
    services.tellUser = [this](const std::string& line) { Say(line); };
    // One pass only: the schedule never holds it back.
    services.now = [] { return 0LL; };
    services.beside.run = [this](std::function<void()> work) {
        // Assigning a new jthread to sender_ first stops and joins any earlier one. The member
        // joins when the session is destroyed.
        sender_ = std::jthread(std::move(work));
    };
    services.beside.post = [this](std::function<void()> work) { Post(std::move(work)); };
    autoShare_ = std::make_unique<AutoShare>(*shareSettings_, form_.platform().files,
                                             *output_.poster, std::move(services));
    autoShare_->QueueFinishedRun(ResultFileOfReport(report));
    // When SendWaiting returns false the reason is told and End is called here. Either way the
    // exit code stays the run's own.
    if (!autoShare_->SendWaiting([this, code] { End(code); })) {
        Say("Sharing: not sent: " + autoShare_->WhyNotSent());
        End(code);
    }
    return true;
}

}  // namespace fw
