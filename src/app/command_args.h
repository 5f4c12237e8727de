#pragma once
// The program's command line: the window (no switches), one unattended run
// (/run), a benchmark plan (/plan FILE) or a comparison of saved results
// (/compare FILE FILE...), and how the program ends for each.
#include <optional>
#include <string>
#include <vector>

#include "bench/run_state.h"

namespace fw {

// The exit code of an unattended run or plan; the window ends with Finished.
// The numbers are what scripts test: they never change, new ones are added.
enum class ExitCode : int {
    Finished = 0,        // the run, or every entry of the plan, finished with all its files
    GameFault = 1,       // the run was aborted: the game failed or could not be set up
    Refused = 2,         // refused before anything changed: options, installation, version, plan
    AlreadyRunning = 3,  // another Framewright is running
    BadCommandLine = 4,  // the command line could not be understood
    // The benchmark ran, but a report, chart, result file, the plan's summary
    // or journal could not be saved, or a game file could not be put back; or
    // the comparison's page or chart could not be saved.
    FilesNotSaved = 5,
    Stopped = 6,            // Stop was pressed; a plan goes on at its next start
    SomeEntriesFailed = 7,  // the plan ended; some entries finished, others failed
    NoEntryFinished = 8,    // the plan ended; every entry failed
    // /upload: results stay in the outbox because the hub could not be
    // reached or was busy; a later /upload sends them.
    UploadsWaiting = 9,
    // /upload: the hub refused the rig token; nothing more is sent until
    // /share-with (or the window) gives a new one.
    TokenRefused = 10,
    // /upload: the hub refused a result, or an outbox file was damaged; it
    // was set aside with its reason (the others were sent).
    UploadsSetAside = 11,
};

enum class LaunchAction {
    Window,     // no switch: the window as a person uses it
    Run,        // /run: one benchmark with the stored options
    Plan,       // /plan FILE: every entry of a benchmark plan
    Usage,      // /?: print the usage and end
    Compare,    // /compare FILE FILE...: write the comparison of result files and end
    ShareWith,  // /share-with URL TOKEN | off: store (or forget) the hub to share with and end
    Upload,     // /upload: send the outbox to the hub and end
};

struct CommandArgs {
    LaunchAction action = LaunchAction::Window;
    // /vga or /cpu as given; None when neither was (a run then measures the
    // graphics card, a plan entry its own "Mode" or the graphics card).
    BenchMode mode = BenchMode::None;
    std::string planPath;
    // /compare: the result files as given, in their order (the first is the
    // one the others are measured against).
    std::vector<std::string> compareFiles;
    // /share-with: the hub's address and the rig token as given; shareOff
    // for /share-with off.
    std::string shareHub;
    std::string shareToken;
    bool shareOff = false;
    bool restart = false;   // /restart: the plan starts over, its journal is ignored
    bool noSplash = false;  // /nosplash
};

struct CommandArgsResult {
    std::optional<CommandArgs> args;
    // Set when args is empty: one line naming what is wrong.
    std::string error;
    ExitCode exitCode = ExitCode::Finished;
};

// The arguments after the program's name, one per element, already split the
// way Windows splits a command line. Switches start with "/" or "-" and are
// read without regard to case; the word after /plan is the plan's file, the
// words after /compare up to the next switch are result files.
CommandArgsResult ParseCommandArgs(const std::vector<std::string>& arguments);

// The text /? prints (and a bad command line prints after its error), lines
// ended by CR LF.
std::string UsageText();

// The mode a run of these arguments measures: /cpu the processor, otherwise
// the graphics card.
BenchMode RunMode(const CommandArgs& args);

}  // namespace fw
