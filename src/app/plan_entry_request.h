#pragma once
// The run request of a plan entry: the entry's values over the stored ones
// become the request the window would build had those values been stored and
// the entry's mode been chosen on the start panel. The stored values and the
// window's controls stay as they are.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/form_main.h"
#include "run/plan/plan.h"
#include "run/run_request.h"

namespace fw {

// What the request takes from the program rather than from the values.
struct EntryRequestContext {
    // The primary display's modes as "W x H" texts; a size counts as offered
    // only when its width and height are the numbers of one of them.
    std::vector<std::string> displayModes;
    bool vista = false;
    std::vector<std::string> aaItems;  // the anti-aliasing list's texts
    std::vector<std::string> afItems;  // the filtering list's texts
    std::string exeFolder;
    std::string programVersion;
    std::string versionReaderText;
    std::string defaultResultsFolder;
    std::function<bool(const std::string&)> fileExists;
    std::function<bool(const std::string&)> folderExists;
    std::function<std::optional<std::string>(const std::string&)> readFile;
};

// The context as the window holds it after its start-up.
EntryRequestContext EntryContextOf(TForm1& form);

// `values`: ApplyPlanEntry's result. A finished entry leaves its report
// closed (openResults false).
RunRequest PlanEntryRequest(const SettingsValues& values, const PlanEntry& entry,
                            const EntryRequestContext& context);

}  // namespace fw
