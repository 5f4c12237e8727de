/*
 * Builds a RunRequest for a benchmark run from a map of stored setting values. EntryContextOf
 * collects from the main form what the build needs beyond those values: display modes, whether the
 * OS major version is 6, the AA and AF list items, folders, version texts and file callbacks.
 * RequestFromValues then reads files only through those callbacks, and each callback is checked
 * before it is called. PlanEntryRequest turns a plan entry into a choice and hands it on. Every
 * setting is read through Value, so a missing one takes its catalogue row's absent value.
 */
#include "app/plan_entry_request.h"

#include "app/display_mode_list.h"
#include "bench/option_catalogue.h"
#include "bench/renderer_choice.h"
#include "bench/resolution_catalogue.h"
#include "common/text.h"
#include "run/plan/plan_display_modes.h"
#include "settings/setting_names.h"

namespace fw {

namespace {

// Linear search of the catalogue; a name with no row gives null.
const OptionRow* StoredRow(const std::string& name) {
    for (const OptionRow& row : OptionCatalogue()) {
        if (row.setting == name) {
            return &row;
        }
    }
    return nullptr;
}

// The stored value comes first, then the row's absent value, and an empty string when there is
// neither.
std::string Value(const SettingsValues& values, const std::string& name) {
    if (auto found = values.find(name); found != values.end()) {
        return found->second;
    }
    const OptionRow* row = StoredRow(name);
    return row ? std::string(row->absentValue) : std::string();
}

// Only the exact text "1" counts as on.
bool Flag(const SettingsValues& values, const std::string& name) {
    return Value(values, name) == "1";
}

// A list's value, minimum..maximum of its row, as an item from 0; -1 for any
// other text.
int Item(const SettingsValues& values, const std::string& name) {
    const OptionRow* row = StoredRow(name);
    const std::string value = Value(values, name);
    // For a row running 1..4, "2" gives item 1; "02", a value out of range or a name with no row
    // gives -1.
    for (int n = 0; row && row->minimum + n <= row->maximum; ++n) {
        if (value == std::to_string(row->minimum + n)) {
            return n;
        }
    }
    return -1;
}

// -1 or an item past the list gives an empty text.
std::string ItemText(const std::vector<std::string>& items, int item) {
    return item >= 0 && item < static_cast<int>(items.size()) ? items[item] : std::string();
}

int FrameValue(const std::string& text) {
    // Empty text, more than nine characters or any non-digit gives 1. Nine digits cannot overflow
    // int, "250" gives 250 and "0" gives 0.
    if (text.empty() || text.size() > 9) {
        return 1;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return 1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

EntryRequestContext EntryContextOf(TForm1& form) {
    Platform& platform = form.platform();
    EntryRequestContext context;
    context.displayModes = ListDisplayModes(platform.displayModes);
    // This flag is passed to ChooseRenderer.
    context.vista = platform.os.MajorVersion() == 6;
    context.aaItems = form.AABox.Items();
    context.afItems = form.AFBox.Items();
    context.exeFolder = form.Install.BinPath;  // the started game's folder
    context.programVersion = form.ProgramVersion;
    context.versionReaderText = form.VersionReaderText;
    context.defaultResultsFolder = form.Install.ProgramFolder + "Benchmark\\";
    // The callbacks hold the platform by reference, so the context must not outlive it.
    context.fileExists = [&platform](const std::string& file) {
        return platform.files.FileExists(file);
    };
    context.folderExists = [&platform](const std::string& folder) {
        return platform.files.FolderExists(folder);
    };
    context.readFile = [&platform](const std::string& file) {
        return platform.files.ReadFile(file);
    };
    return context;
}

RunRequest PlanEntryRequest(const SettingsValues& values, const PlanEntry& entry,
                            const EntryRequestContext& context) {
    // An entry without a mode runs the graphics card.
    const BenchMode mode = entry.mode == BenchMode::Cpu ? BenchMode::Cpu : BenchMode::Vga;
    // A plan entry never opens the results, and it keeps the marked quality from the stored
    // values.
    return RequestFromValues(values, {mode, entry.level, false, std::nullopt}, context);
}

RunRequest RequestFromValues(const SettingsValues& values, const RequestChoice& choice,
                             const EntryRequestContext& context) {
    RunRequest request;
    const bool cpu = choice.mode == BenchMode::Cpu;
    request.mode = choice.mode;
    // With BenchMode::None the mode title stays empty.
    if (choice.mode != BenchMode::None) {
        request.modeTitle = cpu ? "CPU benchmark" : "VGA benchmark";
    }

    for (int position = 0; position < 8; ++position) {
        const ResolutionEntry& row = EntryAt(position);
        // One of the eight fixed rows is ticked only when the display offers its mode and its
        // setting is "1".
        request.rows[position] =
            DisplayOffersMode(context.displayModes, row.ModeText) && Flag(values, row.SettingName);
    }
    const std::string width = Value(values, setting::kCustomWidth);
    const std::string height = Value(values, setting::kCustomHeight);
    // The custom size is taken only when neither side is "0" and the display offers it; it is
    // switched on only by its own flag.
    if (width != "0" && height != "0" && DisplayOffers(context.displayModes, width, height)) {
        request.customWidth = width;
        request.customHeight = height;
        request.customSize =
            Flag(values, setting::kCustomResolution) && !width.empty() && !height.empty();
    }

    if (const int item = Item(values, setting::kQuality); item >= 0) {
        // Items count from 0, so the quality level is item + 1; the marked quality starts at that
        // level and a choice may replace it.
        request.qualityLevel = item + 1;
        request.markedQuality = item + 1;
    }
    if (choice.markedQuality) {
        request.markedQuality = *choice.markedQuality;
    }
    // Either item is -1 when its value lies outside the row's range, and ItemText then gives an
    // empty text.
    request.afItem = Item(values, setting::kFilteringLevel);
    request.aaItem = Item(values, setting::kAntialiasingLevel);
    request.afText = ItemText(context.afItems, request.afItem);
    request.aaText = ItemText(context.aaItems, request.aaItem);

    request.renderer = Value(values, setting::kRenderer);
    const RendererChoice renderer = ChooseRenderer(request.renderer, context.vista);
    request.rendererTitle = renderer.title;
    request.rendererSwitch = renderer.switchText;

    const std::string demo = Value(values, setting::kDemo);
    request.demoItem = Item(values, setting::kDemo);
    if (cpu) {
        request.cpuDemoItem = Item(values, setting::kCpuDemo);
    }
    const std::string demoName = Value(values, setting::kCustomDemoFile);
    // The raw demo value "3" selects the custom demo, and only when its file exists.
    if (demo == "3" && !demoName.empty() && context.fileExists && context.fileExists(demoName)) {
        request.customDemoPath = demoName;
    }
    request.levelName = choice.level;

    const std::string runNumber = Value(values, setting::kRunCount);
    if (const int item = Item(values, setting::kRunCount); item >= 0) {
        request.runsVga = item + 1;
    }
    if (const int item = Item(values, setting::kRunCountCpu); item >= 0) {
        request.runsCpu = item + 1;
    }
    // Skipping the first run compares the raw stored run count with "1", not the item derived from
    // it.
    request.skipFirst = Flag(values, setting::kSkipFirstRun) && runNumber != "1";

    request.multiGpu = Flag(values, setting::kMultiGpu);
    request.boost = Flag(values, setting::kBoost);
    request.randomExe = Flag(values, setting::kRandomExe);
    request.exeFolder = context.exeFolder;
    // A custom demo clears the box already in the values (ApplyPlanEntry, start-up).
    request.screenshot = Flag(values, setting::kScreenshot);
    request.screenshotFrame = FrameValue(Value(values, setting::kScreenshotFrame));
    request.note = Value(values, setting::kNote);

    request.useCustomConfig = Flag(values, setting::kUseCustomConfig);
    const std::string configFile = Value(values, setting::kCustomConfigFile);
    // The config path is kept only when the file exists, so with the custom config switched on and
    // the file missing, customConfigFound is checked against an empty path.
    if (!configFile.empty() && context.fileExists && context.fileExists(configFile)) {
        request.customConfigPath = configFile;
    }
    if (request.useCustomConfig) {
        request.customConfigFound =
            context.fileExists && context.fileExists(request.customConfigPath);
        if (request.customConfigFound && context.readFile) {
            if (auto text = context.readFile(request.customConfigPath)) {
                request.customConfigLines = SplitLines(*text);
            }
        }
    }

    const std::string resultPath = Value(values, setting::kResultsFolder);
    // An unset or missing folder falls back to the default results folder.
    if (!resultPath.empty() && context.folderExists && context.folderExists(resultPath)) {
        request.resultsFolder = resultPath;
    } else {
        request.resultsFolder = context.defaultResultsFolder;
    }
    // A folder the plan names may lack its last backslash; the report's name follows it.
    if (!request.resultsFolder.empty() && request.resultsFolder.back() != '\\') {
        request.resultsFolder += '\\';
    }
    request.programVersion = context.programVersion;
    request.versionReaderText = context.versionReaderText;
    request.openResults = choice.openResults;
    return request;
}

}  // namespace fw
