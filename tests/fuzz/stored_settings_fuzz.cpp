// libFuzzer target over the values the main window reads back at start-up:
// whatever the settings key holds (and the game's key, the game library's
// version text and the note an interrupted run left), building the window,
// answering its start panel and starting a run with those options must never
// fail, and what it stores stays within the settings it knows.
//
// Input: byte 0 holds switches (bit 0: Windows XP instead of Vista or later,
// bit 1: the processor button instead of the graphics-card one, bit 2: '.' as
// the thousands mark, bit 3: a screen with only two display modes, bit 4: a
// start with Shift held, bit 5: press the run button too; the game then ends
// without a log, each time it is started). The rest are lines "NAME=VALUE": NAME one of the
// settings' value names puts VALUE into the settings key; "InstallDir" into
// the game's key; "@version" is the game library's FileVersion text; "@file"
// and "@folder" make that path exist. Everything after a line "@journal" is
// the note of an interrupted run beside the program.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/form_main.h"
#include "app/run_controller.h"
#include "fakes/fake_platform.h"
#include "fakes/recording_surfaces.h"
#include "fuzz/fuzz_check.h"

namespace {

using fw::fuzz::Check;

constexpr const char* kSettings = "\\SOFTWARE\\Brimvale\\Tallyrun";
constexpr const char* kGame = "\\SOFTWARE\\Crytek\\Crysis";
constexpr const char* kInstallDir = "C:\\Games\\Crysis\\";
constexpr const char* kProgramPath = "C:\\Program Files\\Brimvale\\Framewright\\framewright.exe";
constexpr const char* kJournal = "C:\\Program Files\\Brimvale\\Framewright\\RunInProgress.dat";

// Every value of the settings key.
constexpr std::array<std::string_view, 33> kValueNames{
    "800",        "1024",       "1280",       "1600",       "2048",         "hdw1",
    "hdw2",       "hdw3",       "CusW",       "CusH",       "CusRes",       "Quality",
    "AFLevel",    "AALevel",    "Renderer",   "RunNumber",  "SkipFirstRun", "RunNumberCPU",
    "Frame",      "MultiGPU",   "ScreenShot", "Path",       "Demo",         "Demoname",
    "UseCustom",  "ConfigFile", "Boost",      "ResultPath", "Note",         "NoErrorWarning",
    "AutoUpdate", "DemoCPU",    "Re"};

bool IsValueName(std::string_view name) {
    return std::find(kValueNames.begin(), kValueNames.end(), name) != kValueNames.end();
}

struct Installation {
    fw::testing::FakePlatform fake;
    fw::Platform platform = fake.Bundle();
    fw::testing::FakeHost host;
    fw::testing::BlankSurfaceFactory surfaces;

    explicit Installation(std::uint8_t switches) {
        fake.registry.AddKey(kSettings);
        fake.registry.Set(kGame, "InstallDir", kInstallDir);
        fake.files.AddFolder(std::string(kInstallDir) + "Bin32");
        fake.files.AddFolder(std::string(kInstallDir) + "Bin64");
        fake.files.AddFile(std::string(kInstallDir) + "Bin64\\Crysis.exe", "game");
        fake.files.AddFile(std::string(kInstallDir) + "Bin32\\Crysis.exe", "game");
        fake.os.programPath = kProgramPath;
        fake.os.versions[kProgramPath] = "1.0.0.0";
        SetGameVersion("1, 1, 1, 6156");
        fake.os.major = (switches & 1) != 0 ? 5 : 6;
        fake.os.shift = (switches & 16) != 0;
        fake.locale.thousands = (switches & 4) != 0 ? '.' : ',';
        fake.displayModes.modes = {{800, 600}, {1024, 768}};
        if ((switches & 8) == 0) {
            for (auto [w, h] : {std::pair{1280, 1024}, {1600, 1200}, {1280, 768}, {1920, 1080}}) {
                fake.displayModes.modes.push_back({w, h});
            }
        }
    }

    void SetGameVersion(const std::string& text) {
        fake.os.versions[std::string(kInstallDir) + "Bin32\\CrySystem.dll"] = text;
        fake.os.versions[std::string(kInstallDir) + "Bin64\\CrySystem.dll"] = text;
    }

    void Apply(std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return;
        }
        const std::string name(line.substr(0, equals));
        const std::string value(line.substr(equals + 1));
        if (IsValueName(name)) {
            fake.registry.Set(kSettings, name, value);
        } else if (name == "InstallDir") {
            fake.registry.Set(kGame, name, value);
        } else if (name == "@version") {
            SetGameVersion(value);
        } else if (name == "@file") {
            fake.files.AddFile(value);
        } else if (name == "@folder") {
            fake.files.AddFolder(value);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t switches = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    Installation installation(switches);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line == "@journal") {
            installation.fake.files.AddFile(kJournal, std::string(rest));
            break;
        }
        installation.Apply(line);
    }

    fw::TForm1 form(installation.platform, installation.host, installation.fake.os.shift);
    // The run and the repair plug into the window before its creation, as in
    // the program.
    fw::RunController run(form, installation.surfaces);
    installation.fake.registry.writes.clear();
    form.FormCreate();
    if ((switches & 2) != 0) {
        form.CPUButtonClick();
    } else {
        form.VGAButtonClick();
    }
    if ((switches & 32) != 0) {
        form.BenchButton.Press();
        for (int game = 0; game < 10 && installation.fake.processes.pending; ++game) {
            installation.fake.processes.Terminate();
        }
    }
    form.FormClose();

    Check(form.QualityLevel >= 0 && form.QualityLevel <= 4, "a quality level out of range");
    Check(form.QualityBox.ItemIndex() < 0 || form.QualityLevel == form.QualityBox.ItemIndex() + 1,
          "the quality level differs from the chosen item");
    for (const fw::SpinEdit* count : {&form.RunNumberBox, &form.RunNumberBoxCPU}) {
        Check(count->Value() >= 1 && count->Value() <= 5, "a run count out of 1..5");
    }
    Check(!form.ResEdit.Text().empty(), "no results folder after start-up");
    for (const std::string& write : installation.fake.registry.writes) {
        Check(IsValueName(write.substr(0, write.find('='))),
              "start-up stored a value outside the settings");
    }
    return 0;
}
