#pragma once
// Every option one benchmark run uses, taken in one piece when the run is
// asked for: by the window at the click, by a plan entry or by the command
// line. The run reads nothing else of the window but the few values that are
// looked at later on purpose (see RunView).
#include <string>

#include "bench/run_options.h"

namespace fw {

// The options the result records, and what only this run needs besides.
struct RunRequest : RunOptions {
    // The renderer's command-line switch, as shown at the click.
    std::string rendererSwitch = "-DX9";
    // The folder whose Crysis.exe gets the random name.
    std::string exeFolder;

    // Where the report goes, the program version the report names, and the
    // version text the trace's run banner names.
    std::string resultsFolder;
    std::string programVersion;
    std::string versionReaderText;
    // A finished run opens its report (and the screenshot folder); an
    // unattended one leaves them for later.
    bool openResults = true;

    bool operator==(const RunRequest&) const = default;

    const RunOptions& options() const { return *this; }
};

}  // namespace fw
