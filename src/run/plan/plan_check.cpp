/*
 * Turns a plan file's bytes into a checked Plan and one list of problems. CheckPlan hashes the raw
 * bytes, decodes and parses them as INI, then runs one EntryCheck per section, and every
 * EntryCheck appends to the same problems vector. An EntryCheck first judges each value alone,
 * recording the value's line and whether it was refused. It then judges the entry as it would run,
 * with its accepted values laid over the stored settings: a resolution, the demo for its mode, and
 * the custom configuration. A refused name silences the whole-entry checks that depend on it, so
 * each fault is told once.
 */
#include "run/plan/plan_check.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "bench/resolution_catalogue.h"
#include "common/text.h"
#include "run/plan/plan_display_modes.h"
#include "run/plan/plan_options.h"
#include "run/plan/plan_text.h"
#include "settings/setting_names.h"
#include "update/sha256.h"

namespace fw {

namespace {

// The number a stored decimal text stands for: digits without a leading zero
// (the window compares the stored texts exactly), at most six of them.
std::optional<int> PlainNumber(std::string_view text) {
    // For example, "0" gives 0 and "768" gives 768, while "0768" and "1234567" give nothing. Six
    // digits at most keep the number below 1000000, well inside int, before stoi reads it.
    if (!IsDecimalDigits(text) || text.size() > 6 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    return std::stoi(std::string(text));
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Joins the catalogue's level names with ", " for the problem text; the empty test keeps a
// separator from coming before the first name.
std::string LevelList() {
    std::string list;
    for (std::string_view level : kLevelNames) {
        list += (list.empty() ? "" : ", ") + std::string(level);
    }
    return list;
}

// Checks one section and builds its PlanEntry. It keeps references to the input, the section and
// the shared problems vector, so it must not outlive them; Run is meant to be called once.
class EntryCheck {
public:
    EntryCheck(const PlanCheckInput& input, const IniSection& section,
               std::vector<PlanProblem>& problems)
        : input_(input), section_(section), problems_(problems) {
        entry_.name = section.name;
        entry_.line = section.line;
        // Any default mode other than Cpu becomes Vga; a "Mode" line in the section replaces it
        // later in CheckValue.
        entry_.mode = input.defaultMode == BenchMode::Cpu ? BenchMode::Cpu : BenchMode::Vga;
    }

    PlanEntry Run() {
        // Every value is judged before the whole-entry checks, because those checks read lines_
        // and refused_, which only CheckValue fills.
        for (const IniValue& value : section_.values) {
            CheckValue(value);
        }
        // Only accepted values reach entry_.values, so a refused value never takes part in the
        // effective settings.
        const SettingsValues effective = ApplyPlanEntry(input_.stored, entry_);
        CheckResolutions(effective);
        if (entry_.mode == BenchMode::Vga) {
            CheckVgaDemo(effective);
        } else if (const auto cpuDemo = PlainNumber(Value(effective, setting::kCpuDemo));
                   !Refused({setting::kCpuDemo, kPlanModeName}) &&
                   (!cpuDemo || *cpuDemo < 1 || *cpuDemo > 2)) {
            // The processor demo must come out as 1 or 2 from the entry or the stored settings.
            // For example, a stored processor demo of "3" with "Mode=CPU" in the entry is told at
            // the Mode line, or at the section line when the entry names neither name.
            Problem(
                LineOf({setting::kCpuDemo, kPlanModeName}),
                "No processor demo is chosen; give " + Quoted(setting::kCpuDemo) + " (1 or 2).");
        }
        CheckCustomConfig(effective);
        return entry_;
    }

private:
    static std::string Value(const SettingsValues& values, const std::string& name) {
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    }

    void Problem(int line, std::string message) {
        // Each problem carries the plan's file name and this section's name besides the line.
        problems_.push_back({input_.file, section_.name, line, std::move(message)});
    }

    // The line of the first of these names the entry gives, or the section's
    // line when it gives none of them.
    int LineOf(std::initializer_list<std::string_view> names) const {
        // The order of the names chooses the line: the first name the entry gave wins.
        for (std::string_view name : names) {
            if (auto it = lines_.find(std::string(name)); it != lines_.end()) {
                return it->second;
            }
        }
        return section_.line;
    }

    bool Names(std::string_view name) const { return lines_.count(std::string(name)) > 0; }

    // Whether the entry gave one of these names a value that was refused:
    // the checks of the whole entry then stay quiet about it, as the value's
    // own problem says what is wrong.
    bool Refused(std::initializer_list<std::string_view> names) const {
        for (std::string_view name : names) {
            if (refused_.count(std::string(name)) > 0) {
                return true;
            }
        }
        return false;
    }

    // Compares sizes as numbers, so a mode text only matches a display mode of the same width and
    // height.
    bool ModeAvailable(const std::string& modeText) const {
        return DisplayOffersMode(input_.displayModes, modeText);
    }

    void CheckValue(const IniValue& given) {
        // A name that is no plan option is told either with the reason it may not be set or as
        // unknown, and it records no line, so it never counts as refused.
        const PlanOption* option = FindPlanOption(given.name);
        if (!option) {
            if (auto reason = RefusedSettingReason(given.name)) {
                Problem(given.line,
                        Quoted(given.name) + " cannot be set by a plan: " + *reason + ".");
            } else {
                Problem(given.line, Quoted(given.name) + " is no option of a run.");
            }
            return;
        }
        // From here on the option's own name is used, so lines_, refused_ and the stored values
        // all use one spelling.
        const std::string name(option->planName);
        IniValue value{name, given.value, given.line};
        // The line is kept even when the value is refused, so LineOf can still point at it.
        lines_[name] = given.line;
        // A value counts as refused exactly when checking it added a problem, so every refusing
        // case must push one.
        const std::size_t told = problems_.size();
        CheckOptionValue(option, value);
        if (problems_.size() != told) {
            refused_.insert(name);
        } else if (!option->setting.empty()) {
            entry_.values.push_back(std::move(value));
        } else if (name == kPlanShareName) {
            entry_.share = value.value == "1";
        }
    }

    // Pushes at most one problem per value and returns at once after it. The value may be changed
    // here (a folder gains its trailing backslash), and the entry's mode and level are set here.
    void CheckOptionValue(const PlanOption* option, IniValue& value) {
        const std::string& name = value.name;
        const std::string shown = Quoted(name) + " takes ";
        const std::string notValue = ", not " + Quoted(value.value) + ".";

        switch (option->kind) {
            case PlanValueKind::Flag:
            case PlanValueKind::Resolution:
                if (value.value != "0" && value.value != "1") {
                    Problem(value.line, shown + "0 or 1" + notValue);
                    return;
                }
                // Only a row switched on must exist on the display; "0" is accepted whatever the
                // display offers.
                if (option->kind == PlanValueKind::Resolution && value.value == "1" &&
                    !ModeAvailable(EntryAt(option->row).ModeText)) {
                    Problem(value.line, "The display offers no " + EntryAt(option->row).ModeText +
                                            " mode for " + Quoted(name) + ".");
                    return;
                }
                break;
            case PlanValueKind::Number: {
                const auto number = PlainNumber(value.value);
                if (!number || *number < option->minimum || *number > option->maximum) {
                    Problem(value.line, shown + std::to_string(option->minimum) + " to " +
                                            std::to_string(option->maximum) + notValue);
                    return;
                }
                // The renderer value 2 is refused when the input says DirectX 10 is unavailable,
                // even though it is within the option's range.
                if (name == setting::kRenderer && *number == 2 && !input_.directX10Available) {
                    Problem(value.line, "DirectX 10 needs Windows Vista or later.");
                    return;
                }
                break;
            }
            case PlanValueKind::Frame: {
                const auto number = PlainNumber(value.value);
                if (!number || *number < option->minimum || *number > option->maximum) {
                    Problem(value.line, shown + "a frame number from " +
                                            std::to_string(option->minimum) + " to " +
                                            std::to_string(option->maximum) + notValue);
                    return;
                }
                break;
            }
            case PlanValueKind::Size:
                // Besides plain-number rules, a size has at most five digits, so it runs from 0 to
                // 99999; "0" is accepted.
                if (!PlainNumber(value.value) || value.value.size() > 5) {
                    Problem(value.line, shown + "a size in pixels (digits, 0 for none)" + notValue);
                    return;
                }
                break;
            case PlanValueKind::Note:
                if (value.value.size() > kNoteMaxCharacters) {
                    Problem(value.line, Quoted(name) + " holds at most " +
                                            std::to_string(kNoteMaxCharacters) +
                                            " characters; this one has " +
                                            std::to_string(value.value.size()) + ".");
                    return;
                }
                break;
            case PlanValueKind::DemoFile:
            case PlanValueKind::ConfigFile:
                // An empty path is accepted here; whether the run needs the file is judged later
                // in CheckVgaDemo or CheckCustomConfig.
                if (!value.value.empty() && !input_.fileExists(value.value)) {
                    Problem(value.line, std::string(option->kind == PlanValueKind::DemoFile
                                                        ? "The demo file "
                                                        : "The configuration file ") +
                                            Quoted(value.value) + " does not exist.");
                    return;
                }
                break;
            case PlanValueKind::Folder:
                // Unlike the file paths, an empty folder is refused.
                if (value.value.empty() || !input_.folderExists(value.value)) {
                    Problem(value.line,
                            "The results folder " + Quoted(value.value) + " does not exist.");
                    return;
                }
                // Report paths are the folder and a name put together.
                if (value.value.back() != '\\') {
                    // For example, "C:\Out" is kept as "C:\Out\", so a report name can be appended
                    // straight away.
                    value.value += '\\';
                }
                break;
            case PlanValueKind::Level:
                // Matched without regard to case, but the catalogue's own spelling is what the
                // entry keeps. The return skips the value list, as Level has no setting.
                for (std::string_view level : kLevelNames) {
                    if (EqualsIgnoreCase(level, value.value)) {
                        entry_.level = std::string(level);
                        return;
                    }
                }
                Problem(value.line, shown + "one of " + LevelList() + notValue);
                return;
            case PlanValueKind::Mode:
                // Any case of "vga" or "cpu" is accepted.
                if (EqualsIgnoreCase(value.value, "VGA")) {
                    entry_.mode = BenchMode::Vga;
                } else if (EqualsIgnoreCase(value.value, "CPU")) {
                    entry_.mode = BenchMode::Cpu;
                } else {
                    Problem(value.line, shown + "VGA or CPU" + notValue);
                }
                return;
        }
    }

    // Looks for at least one usable resolution in the effective settings: a fixed row switched on
    // and offered by the display, or the custom size.
    void CheckResolutions(const SettingsValues& effective) {
        bool any = false;
        for (int row = 0; row < kFixedResolutionCount; ++row) {
            const ResolutionEntry& entry = EntryAt(row);
            // A stored row the display lacks is cleared, as the window clears it.
            any = any ||
                  (Value(effective, entry.SettingName) == "1" && ModeAvailable(entry.ModeText));
        }
        // The custom resolution counts only when it is switched on and none of its three names was
        // refused.
        if (Value(effective, setting::kCustomResolution) == "1" &&
            !Refused({setting::kCustomResolution, setting::kCustomWidth, setting::kCustomHeight})) {
            const std::string width = Value(effective, setting::kCustomWidth);
            const std::string height = Value(effective, setting::kCustomHeight);
            const bool sized =
                PlainNumber(width) && PlainNumber(height) && width != "0" && height != "0";
            const bool available = sized && ModeAvailable(width + " x " + height);
            // A custom size that comes only from the stored settings is never told as a fault; it
            // just does not count. For example, a stored custom size the display lacks, with no
            // fixed row on, ends in the "No resolution" problem at the section line.
            const bool fromEntry = Names(setting::kCustomResolution) ||
                                   Names(setting::kCustomWidth) || Names(setting::kCustomHeight);
            if (fromEntry && !sized) {
                Problem(LineOf({setting::kCustomResolution, setting::kCustomWidth,
                                setting::kCustomHeight}),
                        "The custom resolution needs " + Quoted(setting::kCustomWidth) + " and " +
                            Quoted(setting::kCustomHeight) + " above 0.");
                // The cause has been told, so the "No resolution" problem below is not added as
                // well.
                return;
            }
            if (fromEntry && !available) {
                // The width and height lines come first here, because the size itself is what the
                // display lacks.
                Problem(LineOf({setting::kCustomWidth, setting::kCustomHeight,
                                setting::kCustomResolution}),
                        "The display offers no " + width + " x " + height +
                            " mode for the custom resolution.");
                return;
            }
            any = any || available;
        }
        // Any refused resolution value keeps this quiet, since the entry might have chosen a
        // resolution with it.
        if (!any &&
            !Refused({setting::kRes800x600, setting::kRes1024x768, setting::kRes1280x1024,
                      setting::kRes1600x1200, setting::kRes2048x1536, setting::kRes1280x768,
                      setting::kRes1920x1080, setting::kRes1920x1200, setting::kCustomResolution,
                      setting::kCustomWidth, setting::kCustomHeight})) {
            Problem(section_.line,
                    "No resolution is chosen, neither by this entry nor in the stored settings.");
        }
    }

    // Silent if any name that bears on the demo was refused, Mode included, as a refused Mode
    // leaves the mode in doubt.
    void CheckVgaDemo(const SettingsValues& effective) {
        if (Refused({setting::kDemo, setting::kCustomDemoFile, kPlanLevelName, setting::kScreenshot,
                     setting::kScreenshotFrame, kPlanModeName})) {
            return;
        }
        const std::string demo = Value(effective, setting::kDemo);
        // The demo's stored text must be exactly "1", "2" or "3"; "01" or "" are no demo.
        if (demo != "1" && demo != "2" && demo != "3") {
            Problem(LineOf({setting::kDemo, kPlanModeName}),
                    "No demo is chosen; give " + Quoted(setting::kDemo) + " (1 to 3).");
            return;
        }
        if (demo == "3") {
            const std::string demoFile = Value(effective, setting::kCustomDemoFile);
            // A demo file the entry gives was checked for existence in CheckValue, so only a
            // stored one is looked up again here. The level can only come from the entry, since
            // entry_.level is set by its "Level" line alone.
            if (demoFile.empty() || entry_.level.empty() ||
                (!Names(setting::kCustomDemoFile) && !input_.fileExists(demoFile))) {
                Problem(LineOf({setting::kDemo, setting::kCustomDemoFile}),
                        "A custom demo needs an existing " + Quoted(setting::kCustomDemoFile) +
                            " and its " + Quoted(kPlanLevelName) + ".");
            }
            // Only a screenshot the entry asks for is told: ApplyPlanEntry clears a stored one
            // when the entry sets Demo to 3, and then applies the entry's own value last.
            if (Names(setting::kScreenshot) && Value(effective, setting::kScreenshot) == "1") {
                Problem(LineOf({setting::kScreenshot}), "A custom demo takes no screenshot.");
            }
            return;
        }
        // The frame is judged only when the screenshot is on and the entry names the screenshot,
        // its frame or the demo, so stored settings alone are never faulted here.
        if (Value(effective, setting::kScreenshot) != "1" ||
            !(Names(setting::kScreenshot) || Names(setting::kScreenshotFrame) ||
              Names(setting::kDemo))) {
            return;
        }
        // The range depends on the demo: demo 1 uses kBuiltInDemoLastFrame and demo 2 uses
        // kCoreDemoLastFrame.
        const int last = demo == "1" ? kBuiltInDemoLastFrame : kCoreDemoLastFrame;
        const std::string frame = Value(effective, setting::kScreenshotFrame);
        const auto number = PlainNumber(frame);
        if (!number || *number < 1 || *number > last) {
            Problem(LineOf({setting::kScreenshotFrame, setting::kScreenshot, setting::kDemo}),
                    "The screenshot frame " + Quoted(frame) + " is not within 1 to " +
                        std::to_string(last) + " of the " +
                        (demo == "1" ? "\"Crytek Built-in\"" : "\"Kelvo Core\"") + " demo.");
        }
    }

    void CheckCustomConfig(const SettingsValues& effective) {
        if (Value(effective, setting::kUseCustomConfig) != "1" ||
            Refused({setting::kUseCustomConfig, setting::kCustomConfigFile})) {
            return;
        }
        const std::string file = Value(effective, setting::kCustomConfigFile);
        // Same rule as the custom demo file: a file the entry gives was already checked, and a
        // stored one is looked up here.
        if (file.empty() || (!Names(setting::kCustomConfigFile) && !input_.fileExists(file))) {
            Problem(LineOf({setting::kUseCustomConfig, setting::kCustomConfigFile}),
                    "The custom configuration needs an existing " +
                        Quoted(setting::kCustomConfigFile) + ".");
        }
    }

    const PlanCheckInput& input_;
    const IniSection& section_;
    std::vector<PlanProblem>& problems_;
    PlanEntry entry_;
    // Keyed by the option's own name; with a repeated name the later line is kept.
    std::map<std::string, int> lines_;  // option name -> line in this entry
    // Read by Refused to keep whole-entry checks quiet.
    std::set<std::string> refused_;     // option names whose value was refused
};

}  // namespace

PlanCheckResult CheckPlan(std::string_view bytes, const PlanCheckInput& input) {
    PlanCheckResult result;
    result.plan.file = input.file;
    // The hash is over the undecoded bytes, so any byte change, line ends included, ties the plan
    // to a fresh journal.
    result.plan.textHash = Sha256Hex(bytes);

    const DecodedPlanText decoded = DecodePlanText(bytes);
    // A text that cannot be decoded gives one problem and no entries.
    if (decoded.problem) {
        result.problems.push_back({input.file, "", decoded.problemLine, *decoded.problem});
        return result;
    }
    IniReadResult ini = ReadIni(decoded.text, input.file);
    result.problems = std::move(ini.problems);
    if (ini.sections.empty()) {
        result.problems.push_back({input.file, "", 0, "The plan has no entries ([section])."});
        return result;
    }

    for (const IniSection& section : ini.sections) {
        result.plan.entries.push_back(EntryCheck(input, section, result.problems).Run());
    }
    // Told in the order of the file, whichever check found them.
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const PlanProblem& a, const PlanProblem& b) { return a.line < b.line; });
    // A plan with any problem runs nothing, so its entries are dropped while the hash and problems
    // stay.
    if (!result.Ok()) {
        result.plan.entries.clear();
    }
    return result;
}

}  // namespace fw
