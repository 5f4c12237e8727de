#pragma once
// The run request from stored values, and that of a plan entry: the entry's values over the stored
// ones become the request the window would build had those values been stored and the entry's mode
// been chosen on the start panel. The stored values and the window's controls stay as they are.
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

// What the window asks without storing it: the benchmark mode, the custom
// demo's level ("" for none), and whether the finished run opens its report.
struct RequestChoice {
    BenchMode mode = BenchMode::None;
    std::string level;
    bool openResults = true;
    // The quality item marked at the click, when the window hands it: a choice
    // made with the keyboard is marked before it is stored. None: the
    // stored quality's item.
    std::optional<int> markedQuality;
};

// The one way from stored values to a run request: the window hands its
// controls' values, a plan entry its values over the stored ones. A value
// that is absent stands for its catalogue row's absent value.
RunRequest RequestFromValues(const SettingsValues& values, const RequestChoice& choice,
                             const EntryRequestContext& context);

// `values`: ApplyPlanEntry's result. A finished entry leaves its report
// closed (openResults false).
RunRequest PlanEntryRequest(const SettingsValues& values, const PlanEntry& entry,
                            const EntryRequestContext& context);

}  // namespace fw
