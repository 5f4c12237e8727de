#include "run/plan/plan_options.h"

#include "common/text.h"

namespace fw {

namespace {

using K = PlanValueKind;

constexpr PlanOption kOptions[] = {
    {"800", K::Resolution, 0, 1, 0},
    {"1024", K::Resolution, 0, 1, 1},
    {"1280", K::Resolution, 0, 1, 2},
    {"1600", K::Resolution, 0, 1, 3},
    {"2048", K::Resolution, 0, 1, 4},
    {"hdw1", K::Resolution, 0, 1, 5},
    {"hdw2", K::Resolution, 0, 1, 6},
    {"hdw3", K::Resolution, 0, 1, 7},
    {"CusW", K::Size},
    {"CusH", K::Size},
    {"CusRes", K::Flag},
    {"Quality", K::Number, 1, 4},
    // The two filter lists store zero-based indexes.
    {"AFLevel", K::Number, 0, 5},
    {"AALevel", K::Number, 0, 7},
    {"Renderer", K::Number, 1, 2},
    {"RunNumber", K::Number, 1, 5},
    {"RunNumberCPU", K::Number, 1, 5},
    {"Frame", K::Frame, 1, kCoreDemoLastFrame},
    {"MultiGPU", K::Flag},
    {"ScreenShot", K::Flag},
    {"Demo", K::Number, 1, 3},
    {"Demoname", K::DemoFile},
    {"UseCustom", K::Flag},
    {"ConfigFile", K::ConfigFile},
    {"Boost", K::Flag},
    {"ResultPath", K::Folder},
    {"Note", K::Note},
    {"DemoCPU", K::Number, 1, 2},
    {"Re", K::Flag},
    {"Mode", K::Mode, 0, 0, -1, false},
    {"Level", K::Level, 0, 0, -1, false},
};

struct Refused {
    std::string_view name;
    std::string_view reason;
};

constexpr Refused kRefused[] = {
    {"Path", "the game's folder is found, not chosen"},
    {"NoErrorWarning", "it is the program's own repair flag"},
    {"AutoUpdate", "the update check is no part of a run"},
    {"SkipFirstRun", "it follows \"RunNumber\""},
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
    names.push_back("SkipFirstRun");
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
