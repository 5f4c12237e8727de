#include "run/plan/plan_options.h"

#include "common/text.h"
#include "settings/setting_names.h"

namespace fw {

namespace {

using K = PlanValueKind;

constexpr PlanOption kOptions[] = {
    {setting::kRes800x600, K::Resolution, 0, 1, 0},
    {setting::kRes1024x768, K::Resolution, 0, 1, 1},
    {setting::kRes1280x1024, K::Resolution, 0, 1, 2},
    {setting::kRes1600x1200, K::Resolution, 0, 1, 3},
    {setting::kRes2048x1536, K::Resolution, 0, 1, 4},
    {setting::kRes1280x768, K::Resolution, 0, 1, 5},
    {setting::kRes1920x1080, K::Resolution, 0, 1, 6},
    {setting::kRes1920x1200, K::Resolution, 0, 1, 7},
    {setting::kCustomWidth, K::Size},
    {setting::kCustomHeight, K::Size},
    {setting::kCustomResolution, K::Flag},
    {setting::kQuality, K::Number, 1, 4},
    // The two filter lists store zero-based indexes.
    {setting::kFilteringLevel, K::Number, 0, 5},
    {setting::kAntialiasingLevel, K::Number, 0, 7},
    {setting::kRenderer, K::Number, 1, 2},
    {setting::kRunCount, K::Number, 1, 5},
    {setting::kRunCountCpu, K::Number, 1, 5},
    {setting::kScreenshotFrame, K::Frame, 1, kCoreDemoLastFrame},
    {setting::kMultiGpu, K::Flag},
    {setting::kScreenshot, K::Flag},
    {setting::kDemo, K::Number, 1, 3},
    {setting::kCustomDemoFile, K::DemoFile},
    {setting::kUseCustomConfig, K::Flag},
    {setting::kCustomConfigFile, K::ConfigFile},
    {setting::kBoost, K::Flag},
    {setting::kResultsFolder, K::Folder},
    {setting::kNote, K::Note},
    {setting::kCpuDemo, K::Number, 1, 2},
    {setting::kRandomExe, K::Flag},
    {kPlanModeName, K::Mode, 0, 0, -1, false},
    {kPlanLevelName, K::Level, 0, 0, -1, false},
    {kPlanShareName, K::Flag, 0, 0, -1, false},
};

struct Refused {
    std::string_view name;
    std::string_view reason;
};

constexpr Refused kRefused[] = {
    {setting::kGameFolder, "the game's folder is found, not chosen"},
    {setting::kRunLeftFilesChanged, "it is the program's own repair flag"},
    {setting::kAutoUpdate, "the update check is no part of a run"},
    {setting::kSkipFirstRun, "it follows \"RunNumber\""},
};

}  // namespace

const PlanOption* FindPlanOption(std::string_view name) {
    for (const PlanOption& option : kOptions) {
        if (EqualsIgnoreCase(option.name, name)) {
            return &option;
        }
    }
    return nullptr;
}

std::vector<std::string_view> StoredRunOptionNames() {
    std::vector<std::string_view> names;
    for (const PlanOption& option : kOptions) {
        if (option.stored) {
            names.push_back(option.name);
        }
    }
    names.push_back(setting::kSkipFirstRun);
    return names;
}

std::optional<std::string> RefusedSettingReason(std::string_view name) {
    for (const Refused& refused : kRefused) {
        if (EqualsIgnoreCase(refused.name, name)) {
            return std::string(refused.reason);
        }
    }
    return std::nullopt;
}

}  // namespace fw
