// libFuzzer target over the program's command line. Input: the arguments,
// separated by line breaks, as Windows hands them over after splitting.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_args.h"
#include "fuzz/fuzz_check.h"

using fw::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The list starts with one empty argument, so N line breaks give N + 1 arguments. For example,
    // "a\nb" gives {"a", "b"}, and empty input gives one empty argument.
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    const fw::CommandArgsResult result = fw::ParseCommandArgs(arguments);
    // The result must take one of two consistent shapes. Accepted arguments come with no error, a
    // Finished exit code, a Vga or Cpu mode, and a plan file when the action is Plan. A refusal
    // comes with a message and BadCommandLine.
    if (result.args) {
        Check(result.error.empty(), "understood arguments come with an error");
        Check(result.exitCode == fw::ExitCode::Finished, "understood arguments end the program");
        const fw::BenchMode mode = fw::RunMode(*result.args);
        Check(mode == fw::BenchMode::Vga || mode == fw::BenchMode::Cpu, "a run without a mode");
        if (result.args->action == fw::LaunchAction::Plan) {
            Check(!result.args->planPath.empty(), "a plan without a file");
        }
    } else {
        Check(!result.error.empty(), "a refused command line without a message");
        Check(result.exitCode == fw::ExitCode::BadCommandLine,
              "a refusal with the wrong exit code");
    }
    // libFuzzer expects 0 from each input.
    return 0;
}
