/*
 * Runs a comparison of saved result files from the command line. Every file is read and parsed,
 * and CompareResults must accept the records; only then is the results folder found or made and
 * the page and chart written. The outcome lists the written paths and any other messages, and its
 * exit code tells a script whether both files were saved.
 */
#include "app/compare_command.h"

#include "results/comparison.h"
#include "results/comparison_files.h"
#include "results/report.h"
#include "results/result_file.h"
#include "settings/settings_store.h"

namespace fw {
namespace {

std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    // The trailing backslash is kept so names can be joined directly: "C:\fw\framewright.exe"
    // gives "C:\fw\", and a bare name gives an empty folder, making "Benchmark\" relative.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

CompareCommandOutcome Refused(std::string reason) {
    return {ExitCode::Refused, {"Refused: " + std::move(reason)}};
}

}  // namespace

std::string CommandResultsFolder(CompareCommandServices& services) {
    return CommandResultsFolder(services.registry, services.files, services.os);
}

std::string CommandResultsFolder(Registry& registry, FileSystem& files, OsInfo& os) {
    // Read only: a comparison changes no setting.
    SettingsStore store(registry);
    if (store.Open()) {
        std::string stored = store.ReadValue(setting::kResultsFolder);
        // A stored folder that no longer exists falls back to the default beside the program. The
        // backslash is added so later joins give a proper path.
        if (!stored.empty() && files.FolderExists(stored)) {
            if (stored.back() != '\\') {
                stored += '\\';
            }
            return stored;
        }
    }
    const std::string folder = FolderOfPath(os.ProgramPath()) + "Benchmark\\";
    files.CreateFolders(folder);
    return folder;
}

CompareCommandOutcome RunCompareCommand(const std::vector<std::string>& filePaths,
                                        CompareCommandServices& services) {
    // This is checked before any file is read, so a single file is refused without touching the
    // disk.
    if (filePaths.size() < 2) {
        return Refused(std::string(kTooFewResultsMessage));
    }
    std::vector<ResultRecord> records;
    for (const std::string& path : filePaths) {
        const std::optional<std::string> text = services.files.ReadFile(path);
        if (!text) {
            return Refused("The result file " + path + " cannot be read.");
        }
        ResultReadResult read = ReadResultJson(*text, path);
        if (!read.record) {
            return Refused(read.error);
        }
        records.push_back(std::move(*read.record));
    }
    // Checked before the folder is touched: a refusal changes nothing.
    const Comparison comparison = CompareResults(records);
    if (!comparison.message.empty()) {
        return Refused(comparison.message);
    }

    const std::string folder = CommandResultsFolder(services);
    const ComparisonFiles written =
        WriteComparison(records, folder, FormatTimestamp(services.clock.Now()),
                        services.locale.ThousandsMark(), services.files, services.surfaces);
    CompareCommandOutcome outcome;
    if (!written.pagePath.empty()) {
        outcome.lines.push_back("Comparison: " + written.pagePath);
    }
    if (!written.chartPath.empty()) {
        outcome.lines.push_back("Chart: " + written.chartPath);
    }
    for (const std::string& message : written.messages) {
        // Messages announcing the written comparison are dropped because the page's and chart's
        // paths are already listed above.
        if (!message.starts_with(kComparisonWrittenPrefix)) {
            outcome.lines.push_back(message);
        }
    }
    // Finished needs both files; a page without its chart, or neither one, gives FilesNotSaved.
    outcome.exitCode = !written.pagePath.empty() && !written.chartPath.empty()
                           ? ExitCode::Finished
                           : ExitCode::FilesNotSaved;
    return outcome;
}

}  // namespace fw
