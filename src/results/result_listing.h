#pragma once
// The list behind "Compare results...": the result files of the results
// folder, newest first, each with what a user picks a result by.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fw {

struct ResultListEntry {
    std::string fileName;
    // "2008-12-09 14:30", the run's start; the rest as the report names them.
    std::string date;
    std::string kind;
    std::string demo;
    std::string quality;      // for both kinds: it decides the game's configuration
    std::string resolutions;  // "800 x 600, 1024 x 768"
    std::string graphicsCard;
    // Why the file cannot be used; empty when it can. An entry with an error
    // still shows, so that a damaged file is not silently missing.
    std::string error;
};

// The text of a file in the results folder, by its name; none when it cannot be read.
using ResultTextReader = std::function<std::optional<std::string>(const std::string& fileName)>;

// The start time a result file's name carries, as "yyyymmddhhmmss" for
// ordering; none for a name that is not "result_" + timestamp + ".json" (in
// any letter case).
std::optional<std::string> ResultNameOrder(const std::string& fileName);

// Only the result files among `fileNames` are read, once each, and only the
// parts the list shows. Newest first by the time in the name; equal times by name.
std::vector<ResultListEntry> ListResults(std::span<const std::string> fileNames,
                                         const ResultTextReader& read);

}  // namespace fw
