/*
 * Checks how ParseCommandArgs turns the words of a command line into a launch action, a benchmark
 * mode and the flags that go with them, or refuses the line with a message and exit code 4.
 * Switches may start with / or -, match without regard to case, and the plan's file is taken as
 * the next word just as written. The exit codes keep fixed numbers that scripts rely on, and
 * UsageText must list each of them, and every switch, in lines ending in CR LF. RunMode settles
 * which benchmark a run uses when the line names none.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/command_args.h"

namespace fw {
namespace {

// One line that must parse: the words as given, then each field the parsed arguments must hold.
struct GoodLine {
    std::vector<std::string> arguments;
    LaunchAction action;
    BenchMode mode;
    std::string planPath;
    bool restart;
    bool noSplash;
};

TEST(ParseCommandArgs, UnderstandsEveryGoodLine) {
    const GoodLine cases[] = {
        {{}, LaunchAction::Window, BenchMode::None, "", false, false},
        {{"/nosplash"}, LaunchAction::Window, BenchMode::None, "", false, true},
        {{"/run"}, LaunchAction::Run, BenchMode::None, "", false, false},
        {{"-RUN", "/Cpu"}, LaunchAction::Run, BenchMode::Cpu, "", false, false},
        {{"/vga", "/run", "-nosplash"}, LaunchAction::Run, BenchMode::Vga, "", false, true},
        {{"/plan", "C:\\plans\\night.ini"},
         LaunchAction::Plan,
         BenchMode::None,
         "C:\\plans\\night.ini",
         false,
         false},
        // The file keeps its case and spaces; a switch after it is still read.
        {{"-Plan", "D:\\My Plans\\A.INI", "/RESTART", "/cpu"},
         LaunchAction::Plan,
         BenchMode::Cpu,
         "D:\\My Plans\\A.INI",
         true,
         false},
        // /? wins over everything else on the line.
        {{"/run", "/?"}, LaunchAction::Usage, BenchMode::None, "", false, false},
        {{"-help"}, LaunchAction::Usage, BenchMode::None, "", false, false},
    };
    for (const GoodLine& c : cases) {
        std::string line;
        for (const auto& a : c.arguments) {
            line += a + " ";
        }
        SCOPED_TRACE(line);
        // A good line always comes with the Finished exit code, so a caller can tell success from
        // the code alone.
        const CommandArgsResult result = ParseCommandArgs(c.arguments);
        ASSERT_TRUE(result.args.has_value()) << result.error;
        EXPECT_EQ(result.exitCode, ExitCode::Finished);
        EXPECT_EQ(result.args->action, c.action);
        EXPECT_EQ(result.args->mode, c.mode);
        EXPECT_EQ(result.args->planPath, c.planPath);
        EXPECT_EQ(result.args->restart, c.restart);
        EXPECT_EQ(result.args->noSplash, c.noSplash);
    }
}

TEST(ParseCommandArgs, RefusesBadLinesWithAClearMessageAndCodeFour) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"/fast"}, "Unknown switch /fast."},
        {{"/run", "-Quick"}, "Unknown switch /Quick."},
        {{"night.ini"}, "Unexpected argument \"night.ini\"; switches start with / or -."},
        {{"/"}, "Unexpected argument \"/\"; switches start with / or -."},
        {{"/plan"}, "The switch /plan needs the plan's file: /plan FILE."},
        {{"/plan", "/restart"}, "The switch /plan needs the plan's file: /plan FILE."},
        {{"/plan", ""}, "The switch /plan needs the plan's file: /plan FILE."},
        {{"/run", "/vga", "/cpu"}, "The switches /vga and /cpu exclude each other."},
        {{"/plan", "a.ini", "-CPU", "/vga"}, "The switches /vga and /cpu exclude each other."},
        {{"/restart"}, "The switch /restart belongs to /plan FILE."},
        {{"/run", "/restart"}, "The switch /restart belongs to /plan FILE."},
        {{"/run", "/plan", "a.ini"}, "The switches /run and /plan exclude each other."},
        {{"/cpu"}, "The switch /cpu needs /run or /plan FILE."},
        {{"/run", "/RUN"}, "The switch /RUN is given twice."},
        {{"/run", "/vga", "-VGA"}, "The switch /VGA is given twice."},
        {{"/plan", "a.ini", "/plan", "b.ini"}, "The switch /plan is given twice."},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        const CommandArgsResult result = ParseCommandArgs(arguments);
        EXPECT_FALSE(result.args.has_value());
        EXPECT_EQ(result.error, message);
        EXPECT_EQ(result.exitCode, ExitCode::BadCommandLine);
        // The refusal's code is checked by number as well, because scripts read the number.
        EXPECT_EQ(static_cast<int>(result.exitCode), 4);
    }
}

// Scripts test these numbers; each is listed by /? with its meaning.
const std::pair<ExitCode, const char*> kExitCodes[] = {
    {ExitCode::Finished, "  0  the benchmark, or every entry of the plan, has finished"},
    {ExitCode::GameFault, "  1  the benchmark was aborted"},
    {ExitCode::Refused, "  2  refused before anything changed"},
    {ExitCode::AlreadyRunning, "  3  another Framewright is running"},
    {ExitCode::BadCommandLine, "  4  the command line could not be understood"},
    {ExitCode::FilesNotSaved, "  5  the benchmark ran, but a file could not be saved"},
    {ExitCode::Stopped, "  6  stopped with the Stop button"},
    {ExitCode::SomeEntriesFailed, "  7  the plan has ended: some entries finished, some failed"},
    {ExitCode::NoEntryFinished, "  8  the plan has ended: no entry finished"},
    {ExitCode::UploadsWaiting, "  9  /upload: the hub could not be reached or was busy"},
    {ExitCode::TokenRefused, " 10  /upload: the hub refused the rig token"},
    {ExitCode::UploadsSetAside, " 11  /upload: the hub refused a result, or an outbox file"},
};

TEST(ExitCodes, KeepTheirNumbersAndAreEachListedByUsage) {
    const std::string usage = UsageText();
    int number = 0;
    for (const auto& [code, line] : kExitCodes) {
        EXPECT_EQ(static_cast<int>(code), number++);
        // Each line is searched with a CR LF in front, so it must start a line of the usage text.
        EXPECT_NE(usage.find(std::string("\r\n") + line), std::string::npos) << line;
    }
}

TEST(UsageText, NamesEverySwitchAndExitCodeInCrLfLines) {
    const std::string usage = UsageText();
    for (const char* part : {"/run", "/plan FILE", "/restart", "/vga", "/cpu", "/nosplash", "/?",
                             "0  the benchmark", "4  the command line"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // The text ends in CR LF, and every line feed anywhere in it follows a carriage return.
    EXPECT_EQ(usage.substr(usage.size() - 2), "\r\n");
    for (std::size_t i = 0; i < usage.size(); ++i) {
        if (usage[i] == '\n') {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(usage[i - 1], '\r') << "at " << i;
        }
    }
}

// Sharing: the hub and its token, "off", or the outbox sent; alone on the line.
TEST(ParseCommandArgs, ReadsTheSharingSwitches) {
    struct Case {
        std::vector<std::string> arguments;
        LaunchAction action;
        std::string hub;
        std::string token;
        bool off;
    };
    // The hub and token are kept as typed; off matches without regard to case and leaves both
    // empty.
    const Case good[] = {
        {{"/share-with", "http://hub:8080/", "0f3a"},
         LaunchAction::ShareWith,
         "http://hub:8080/",
         "0f3a",
         false},
        {{"-SHARE-WITH", "OFF"}, LaunchAction::ShareWith, "", "", true},
        {{"/upload"}, LaunchAction::Upload, "", "", false},
        {{"/upload", "/nosplash"}, LaunchAction::Upload, "", "", false},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.arguments.front());
        const CommandArgsResult result = ParseCommandArgs(c.arguments);
        ASSERT_TRUE(result.args.has_value()) << result.error;
        EXPECT_EQ(result.args->action, c.action);
        EXPECT_EQ(result.args->shareHub, c.hub);
        EXPECT_EQ(result.args->shareToken, c.token);
        EXPECT_EQ(result.args->shareOff, c.off);
    }
    // A missing or empty hub gives one message, a missing or empty token after a hub another;
    // /upload takes no other switch, and each other action it meets gets its own exclusion
    // message.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"/share-with"},
         "The switch /share-with needs the hub and its rig token: /share-with URL TOKEN, or "
         "/share-with off."},
        {{"/share-with", "http://hub/"},
         "The switch /share-with needs the rig token after the hub: /share-with URL TOKEN."},
        {{"/share-with", "http://hub/", "/upload"},
         "The switch /share-with needs the rig token after the hub: /share-with URL TOKEN."},
        // An empty word (a script's unset variable in quotes) is no hub or token.
        {{"/share-with", "", "0f3a"},
         "The switch /share-with needs the hub and its rig token: /share-with URL TOKEN, or "
         "/share-with off."},
        {{"/share-with", "http://hub/", ""},
         "The switch /share-with needs the rig token after the hub: /share-with URL TOKEN."},
        {{"/share-with", "off", "/upload"},
         "The switches /share-with and /upload exclude each other."},
        {{"/upload", "/run"}, "The switches /upload and /run exclude each other."},
        {{"/plan", "a.ini", "/upload"}, "The switches /upload and /plan exclude each other."},
        {{"/upload", "/compare", "a", "b"},
         "The switches /upload and /compare exclude each other."},
        {{"/upload", "/cpu"}, "The switch /upload takes no other switch."},
    };
    for (const auto& [arguments, message] : bad) {
        SCOPED_TRACE(message);
        const CommandArgsResult result = ParseCommandArgs(arguments);
        EXPECT_FALSE(result.args.has_value());
        EXPECT_EQ(result.error, message);
        EXPECT_EQ(result.exitCode, ExitCode::BadCommandLine);
    }
}

TEST(RunMode, IsTheGraphicsCardUnlessCpuIsAsked) {
    CommandArgs args;
    // Arguments that ask for no mode run the graphics-card benchmark; only an explicit /cpu picks
    // the CPU.
    EXPECT_EQ(RunMode(args), BenchMode::Vga);
    args.mode = BenchMode::Cpu;
    EXPECT_EQ(RunMode(args), BenchMode::Cpu);
}

}  // namespace
}  // namespace fw
