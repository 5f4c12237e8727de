/*
 * Turns the command-line words into one CommandArgs, or into an error that carries
 * ExitCode::BadCommandLine, and also supplies the usage text and the mode a run measures.
 * ParseCommandArgs reads the words from left to right and consumes the words that follow /plan,
 * /compare and /share-with. It then checks which switches may go together and picks the action.
 * Once every word has parsed, help wins over any combination.
 */
#include "app/command_args.h"

#include "common/text.h"

namespace fw {

namespace {

// Every parsing failure goes through here, so each one carries the same exit code and no args.
CommandArgsResult Bad(std::string message) {
    CommandArgsResult result;
    result.error = std::move(message);
    result.exitCode = ExitCode::BadCommandLine;
    return result;
}

bool IsSwitch(const std::string& argument) {
    // A lone "/" or "-" is not a switch, and it fails as an unexpected argument; a word such as
    // "-5" counts as a switch and fails as an unknown one.
    return argument.size() >= 2 && (argument[0] == '/' || argument[0] == '-');
}

}  // namespace

CommandArgsResult ParseCommandArgs(const std::vector<std::string>& arguments) {
    CommandArgs args;
    bool run = false;
    bool plan = false;
    bool compare = false;
    bool usage = false;
    bool shareWith = false;
    bool upload = false;
    // Holds the lowered names of switches already read, searched one by one for duplicates, so
    // "/RUN" and "-run" count as the same switch twice.
    std::vector<std::string> seen;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!IsSwitch(argument)) {
            return Bad("Unexpected argument \"" + argument + "\"; switches start with / or -.");
        }
        const std::string name = ToLowerAscii(argument.substr(1));
        // The message names the switch the way it was written.
        const std::string shown = "/" + argument.substr(1);
        for (const std::string& earlier : seen) {
            if (earlier == name) {
                return Bad("The switch " + shown + " is given twice.");
            }
        }
        seen.push_back(name);

        if (name == "?" || name == "help") {
            usage = true;
        } else if (name == "run") {
            run = true;
        } else if (name == "plan") {
            plan = true;
            // The plan's file must be a non-empty word that is not a switch, so "/plan /run" fails
            // here instead of taking "/run" as the file.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty() ||
                IsSwitch(arguments[i + 1])) {
                return Bad("The switch /plan needs the plan's file: /plan FILE.");
            }
            // Advancing i here keeps the loop from reading the file name as a switch.
            args.planPath = arguments[++i];
        } else if (name == "compare") {
            compare = true;
            // Every word up to the next switch is a file; how many is the
            // comparison's to judge, so that a script learns it from code 2.
            while (i + 1 < arguments.size() && !IsSwitch(arguments[i + 1])) {
                args.compareFiles.push_back(arguments[++i]);
            }
        } else if (name == "share-with") {
            shareWith = true;
            // word() advances i through the captured reference and returns the next argument when
            // it is usable. It leaves i alone when it returns null.
            auto word = [&]() -> const std::string* {
                if (i + 1 >= arguments.size() || arguments[i + 1].empty() ||
                    IsSwitch(arguments[i + 1])) {
                    return nullptr;
                }
                return &arguments[++i];
            };
            const std::string* hub = word();
            if (hub == nullptr) {
                return Bad(
                    "The switch /share-with needs the hub and its rig token: /share-with "
                    "URL TOKEN, or /share-with off.");
            }
            // "off" in any case takes no token, so any word after it must be a switch or it fails
            // as unexpected.
            if (EqualsIgnoreCase(*hub, "off")) {
                args.shareOff = true;
            } else {
                const std::string* token = word();
                if (token == nullptr) {
                    return Bad(
                        "The switch /share-with needs the rig token after the hub: "
                        "/share-with URL TOKEN.");
                }
                args.shareHub = *hub;
                args.shareToken = *token;
            }
        } else if (name == "upload") {
            upload = true;
        } else if (name == "vga" || name == "cpu") {
            // Giving the same mode twice is already refused as a duplicate, so a conflict here can
            // only be /vga against /cpu.
            const BenchMode mode = name == "vga" ? BenchMode::Vga : BenchMode::Cpu;
            if (args.mode != BenchMode::None && args.mode != mode) {
                return Bad("The switches /vga and /cpu exclude each other.");
            }
            args.mode = mode;
        } else if (name == "restart") {
            args.restart = true;
        } else if (name == "nosplash") {
            args.noSplash = true;
        } else {
            return Bad("Unknown switch " + shown + ".");
        }
    }

    // Help is answered before any combination check, so "/? /run /plan x" prints the usage with
    // Finished.
    if (usage) {
        CommandArgs help;
        help.action = LaunchAction::Usage;
        return {help, "", ExitCode::Finished};
    }
    if (shareWith || upload) {
        const char* mine = shareWith ? "/share-with" : "/upload";
        // The conflict named is, in this order, /upload when both sharing switches appear, then
        // /run, /plan and /compare. For example, "/upload /run" reads "The switches /upload and
        // /run exclude each other."
        const char* other = shareWith && upload ? "/upload"
                            : run               ? "/run"
                            : plan              ? "/plan"
                            : compare           ? "/compare"
                                                : nullptr;
        if (other != nullptr) {
            return Bad(std::string("The switches ") + mine + " and " + other +
                       " exclude each other.");
        }
        // Only mode and restart are checked here, so /nosplash is the one further switch allowed
        // beside /share-with or /upload.
        if (args.mode != BenchMode::None || args.restart) {
            return Bad(std::string("The switch ") + mine + " takes no other switch.");
        }
        args.action = shareWith ? LaunchAction::ShareWith : LaunchAction::Upload;
        return {args, "", ExitCode::Finished};
    }
    if (run && plan) {
        return Bad("The switches /run and /plan exclude each other.");
    }
    if (compare && (run || plan)) {
        return Bad(std::string("The switches ") + (run ? "/run" : "/plan") +
                   " and /compare exclude each other.");
    }
    if (compare && (args.mode != BenchMode::None || args.restart)) {
        return Bad("The switch /compare takes only result files.");
    }
    // /restart without /plan is refused even when /run is given.
    if (args.restart && !plan) {
        return Bad("The switch /restart belongs to /plan FILE.");
    }
    if (args.mode != BenchMode::None && !run && !plan) {
        return Bad(std::string("The switch /") + (args.mode == BenchMode::Vga ? "vga" : "cpu") +
                   " needs /run or /plan FILE.");
    }
    // With no action switch, an empty command line or /nosplash alone opens the window.
    args.action = run       ? LaunchAction::Run
                  : plan    ? LaunchAction::Plan
                  : compare ? LaunchAction::Compare
                            : LaunchAction::Window;
    return {args, "", ExitCode::Finished};
}

// The lines are joined with CR LF, and the exit codes listed use the same numbers as ExitCode.
std::string UsageText() {
    return JoinCrLf({
        "Usage: framewright.exe [/run [/vga | /cpu] | /plan FILE [/vga | /cpu] [/restart]]",
        "                       [/nosplash] [/?]",
        "       framewright.exe /compare FILE FILE...",
        "       framewright.exe /share-with URL TOKEN | /share-with off | /upload",
        "",
        "  (no switch)   Opens the window.",
        "  /run          Runs one benchmark with the stored options, without the window's",
        "                questions.",
        "  /plan FILE    Runs every entry of the benchmark plan FILE. A plan that was",
        "                interrupted goes on with its first unfinished entry.",
        "  /restart      Runs the plan from its first entry again.",
        "  /compare FILE FILE...",
        "                Compares two or more result files (result_*.json) into a page",
        "                and chart in the results folder, as \"Compare results...\" does,",
        "                and prints the page's path. The first file is the reference.",
        "  /share-with URL TOKEN",
        "                Shares results with the results hub at URL using the rig",
        "                TOKEN (kept protected), as the window's sharing settings do,",
        "                and agrees to what is sent there. /share-with off forgets both.",
        "  /upload       Sends the results waiting in the outbox to the hub.",
        "  /vga, /cpu    Measures the graphics card (the default) or the processor.",
        "  /nosplash     Starts without the splash picture.",
        "  /?            Shows this text.",
        "",
        "Switches may start with / or - and are read without regard to case.",
        "",
        "Exit codes:",
        "  0  the benchmark, or every entry of the plan, has finished with all its files;",
        "     the comparison was saved; /share-with stored its values; /upload left",
        "     the outbox empty",
        "  1  the benchmark was aborted: the game failed or could not be set up",
        "  2  refused before anything changed (options, installation, game version, plan;",
        "     for /compare: fewer than two files, a file that cannot be read or is no",
        "     result, results that share no resolution; for /share-with: an address",
        "     that is no http or https address, an unusable token; for /upload: no",
        "     hub to share with)",
        "  3  another Framewright is running",
        "  4  the command line could not be understood",
        "  5  the benchmark ran, but a file could not be saved (report, chart, result",
        "     files, the plan's summary or journal) or a game file could not be put back;",
        "     the comparison's page or chart could not be saved",
        "  6  stopped with the Stop button; /plan FILE goes on with the entry stopped",
        "  7  the plan has ended: some entries finished, some failed",
        "  8  the plan has ended: no entry finished",
        "  9  /upload: the hub could not be reached or was busy; results wait in the",
        "     outbox",
        " 10  /upload: the hub refused the rig token; give a new one with /share-with",
        " 11  /upload: the hub refused a result, or an outbox file was damaged; it was",
        "     set aside in the outbox's Refused or Damaged folder with its reason",
    });
}

// None, like Vga, measures the graphics card; only an explicit /cpu picks the processor.
BenchMode RunMode(const CommandArgs& args) {
    return args.mode == BenchMode::Cpu ? BenchMode::Cpu : BenchMode::Vga;
}

}  // namespace fw
