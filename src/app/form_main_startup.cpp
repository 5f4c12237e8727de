// Start-up and leaving the program.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/display_mode_list.h"
#include "app/form_main.h"
#include "bench/renderer_choice.h"
#include "bench/resolution_catalogue.h"
#include "common/text.h"
#include "game/discovery.h"

namespace fw {

namespace {

constexpr const char* kReinstall = "Please reinstall the Brimvale Framewright!";
constexpr const char* kInstallCrysis = "Please install Crysis!";

// Keeps everything up to and including the last backslash, so "C:\\a\\b.exe" gives "C:\\a\\". A
// path with no backslash gives "".
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "1".."n" as a zero-based item, or -1 for any other text.
int OneBasedItem(const std::string& value, int count) {
    // Compares against the plain decimal strings, so "02" or " 2" match nothing. For example,
    // ("3", 4) gives 2.
    for (int n = 1; n <= count; ++n) {
        if (value == std::to_string(n)) {
            return n - 1;
        }
    }
    return -1;
}

// Works the same way but zero-based: ("0", 6) gives 0, and "6" gives -1.
int ZeroBasedItem(const std::string& value, int count) {
    for (int n = 0; n < count; ++n) {
        if (value == std::to_string(n)) {
            return n;
        }
    }
    return -1;
}

}  // namespace

void TForm1::ShowSplash() {
    constexpr std::uint32_t kSplashMs = 5000;
    // With the splash turned off, the preparation still runs, just without waiting.
    if (NoSplash) {
        host_.PrepareWhileSplashShows();
        return;
    }
    host_.ShowSplash();
    // The splash stays its full time, however long the window took to build
    // what it shows later.
    const std::uint32_t shownAt = platform_.clock.Ticks();
    host_.PrepareWhileSplashShows();
    // The unsigned subtraction still gives the elapsed time if the tick counter wraps. The min()
    // makes preparation longer than 5000 ms sleep 0; for example, 1200 ms spent sleeps 3800.
    const std::uint32_t spent = std::min(platform_.clock.Ticks() - shownAt, kSplashMs);
    platform_.clock.Sleep(static_cast<int>(kSplashMs - spent));
    host_.HideSplash();
}

void TForm1::FormCreate() {
    ShowSplash();
    // ProgramFolder ends in a backslash, which is why "Benchmark\\" is appended directly.
    Install.ProgramFolder = FolderOf(platform_.os.ProgramPath());
    PageControl.SetVisible(false);
    ActivePage = Page::PathInfo;
    // Failure to create the results folder is not reported; the user learns
    // of it when the folder is opened or a report is saved.
    platform_.files.CreateFolders(Install.ProgramFolder + "Benchmark\\");

    // The version string is shown in Label17 and handed to the updater seam when one is set.
    VersionReaderText = platform_.os.FileVersion(platform_.os.ProgramPath());
    ProgramVersion = VersionReaderText;
    if (seams.SetUpdaterVersion) {
        seams.SetUpdaterVersion(ProgramVersion);
    }
    Label17.SetCaption(ProgramVersion);

    // Without the settings store nothing more is loaded, and the bench button stays disabled.
    if (!Store.Open()) {
        OutcomeSettingsKeyMissing();
        return;
    }
    const std::string chosenExe = Store.ReadValue(setting::kChosenGameExe);
    // found stays empty when the game's own key opens, and discovery then runs once, after the
    // options are loaded. When the key is missing, discovery runs first and its result is reused.
    std::optional<DiscoveryResult> found;
    if (!GameKeyOpens(platform_.registry)) {
        // Copies sold online, or one the user chose, write no key of the
        // game's own; only when none of them is there either is the game
        // missing.
        found = DiscoverGame(platform_.registry, platform_.os, platform_.files, Install, chosenExe);
        // found was just assigned, so dereferencing it here is sound.
        if (!found->copy) {
            OutcomeGameKeyMissing();
            return;
        }
    }
    LoadStoredOptions();
    if (!found) {
        found = DiscoverGame(platform_.registry, platform_.os, platform_.files, Install, chosenExe);
    }
    ApplyDiscovery(*found);
    LoadStoredOptionsAfterDiscovery();
    // This marks the complete load, so UseChosenCopy does not read the options a second time.
    optionsLoaded_ = true;
}

void TForm1::OutcomeSettingsKeyMissing() {
    ShowWarning(kReinstall, "The Brimvale Framewright is not installed.");
    BenchButton.SetEnabled(false);
    BenchButton.SetHint(kReinstall);
}

void TForm1::OutcomeGameKeyMissing() {
    ShowWarning(kInstallCrysis, "The full version of Crysis is not installed.");
    MessageLabel.SetCaption(kInstallCrysis);
    BenchButton.SetEnabled(false);
    BenchButton.SetHint(kInstallCrysis);
    // No discovery ran, so the version label shows the unknown text.
    Label11.SetCaption(kUnknownVersionLabel);
}

void TForm1::ApplyModeAvailability() {
    // The display's modes are joined into one text, and each row's ModeText is looked up in it as
    // a substring. A row whose mode is missing is unchecked and disabled, whatever was stored.
    const std::string modeText = JoinModeText(ListDisplayModes(platform_.displayModes));
    for (int position = 0; position < 8; ++position) {
        const ResolutionEntry& entry = EntryAt(position);
        if (Contains(modeText, entry.ModeText)) {
            res.SetItemChecked(position, Store.ReadValue(entry.SettingName) == "1");
        } else {
            res.SetItemChecked(position, false);
            res.SetItemEnabled(position, false);
        }
    }
    const std::string width = Store.ReadValue(setting::kCustomWidth);
    const std::string height = Store.ReadValue(setting::kCustomHeight);
    // A stored "0" means no custom size was chosen. The custom box then keeps its state and
    // nothing is reset.
    if (width == "0" || height == "0") {
        return;
    }
    // A stored size the display no longer offers is reset to "0" by "0" and is not shown.
    if (Contains(modeText, width + " x " + height)) {
        CusWidth.SetText(width);
        CusHeight.SetText(height);
        cusresbox.SetChecked(Store.ReadValue(setting::kCustomResolution) == "1" &&
                             !CusWidth.Text().empty() && !CusHeight.Text().empty());
    } else {
        Store.Save(setting::kCustomWidth, "0");
        Store.Save(setting::kCustomHeight, "0");
    }
}

void TForm1::LoadStoredOptions() {
    ApplyModeAvailability();

    if (int item = OneBasedItem(Store.ReadValue(setting::kQuality), 4); item >= 0) {
        QualityBox.SetItemIndex(item);
        QualityLevel = item + 1;
    }
    if (int item = ZeroBasedItem(Store.ReadValue(setting::kFilteringLevel), 6); item >= 0) {
        AFBox.SetItemIndex(item);
    }
    if (int item = ZeroBasedItem(Store.ReadValue(setting::kAntialiasingLevel), 8); item >= 0) {
        AABox.SetItemIndex(item);
    }

    const bool vista = platform_.os.MajorVersion() == 6;
    // The stored renderer goes through the same rule as the box. This runs before item 1 is
    // deleted below, so boxIndex refers to the full list.
    const RendererChoice renderer = ChooseRenderer(Store.ReadValue(setting::kRenderer), vista);
    RendererBox.SetItemIndex(renderer.boxIndex);
    Run.RendererTitle = renderer.title;
    Run.RendererSwitch = renderer.switchText;
    // Outside major version 6, item 1 is removed and the box is locked.
    if (platform_.os.MajorVersion() != 6) {
        RendererBox.DeleteItem(1);
        RendererBox.SetEnabled(false);
    }

    const std::string runNumber = Store.ReadValue(setting::kRunCount);
    if (runNumber == "1") {
        RunNumberBox.SetValue(1);
        SkipFirstBox.SetChecked(false);
        SkipFirstBox.SetEnabled(false);
    } else if (int item = OneBasedItem(runNumber, 5); item >= 1) {
        RunNumberBox.SetValue(item + 1);
        SkipFirstBox.SetEnabled(false);
    }
    // Skip-first is on only when it is stored on and the run count is not "1". This overrides the
    // check set at 425.
    SkipFirstBox.SetChecked(Store.ReadValue(setting::kSkipFirstRun) == "1" &&
                            Store.ReadValue(setting::kRunCount) != "1");

    if (int item = OneBasedItem(Store.ReadValue(setting::kRunCountCpu), 5); item >= 0) {
        RunNumberBoxCPU.SetValue(item + 1);
    }
    FrameEdit.SetText(Store.ReadValue(setting::kScreenshotFrame), platform_.locale.ThousandsMark());
    MultiGPUBox.SetChecked(Store.ReadValue(setting::kMultiGpu) == "1");
    if (Store.ReadValue(setting::kScreenshot) == "1") {
        ScreenBox.SetChecked(true);
        FrameEdit.SetEnabled(true);
    } else {
        ScreenBox.SetChecked(false);
        FrameEdit.SetEnabled(false);
    }
}

void TForm1::ApplyDiscovery(const DiscoveryResult& found) {
    // The game folder is saved only when discovery found the install directory.
    if (found.installDirFound) {
        CrysisPathEdit.SetText(Install.BinPath);
        Store.Save(setting::kGameFolder, CrysisPathEdit.Text());
    }
    VersionReaderText = found.fileVersionText;
    if (found.verdict.label) {
        Label11.SetCaption(*found.verdict.label);
    }
    // A refused version shows the message and disables the bench button; nothing here enables it
    // again.
    if (found.verdict.refused) {
        MessageLabel.SetCaption(kUnsupportedVersionMessage);
        BenchButton.SetEnabled(false);
    }
    TraceGameFound(found);
}

void TForm1::TraceGameFound(const DiscoveryResult& found) {
    // The trace line is written only when discovery found a copy.
    if (!found.copy) {
        return;
    }
    Trace.Add("Crysis found through " + found.copy->foundAt + ": " + found.copy->installDir +
              (found.verdict.refused ? " (version refused)" : ""));
    DebugMemo.SetLines(Trace.Lines());
}

void TForm1::UseChosenCopy(const std::string& exePath) {
    const DiscoveryResult found = UseChosenGame(exePath, platform_.os, platform_.files, Install);
    // The field keeps showing the folder chosen; the run starts, and gives
    // the random name to, the executable of this Windows' width in that copy.
    Install.Path = CrysisPathEdit.Text();
    VersionReaderText = found.fileVersionText;
    Label11.SetCaption(found.verdict.label.value_or(std::string()));
    TraceGameFound(found);
    // A library without a version could be anything: only the two patches
    // make a chosen folder a copy to run.
    if (found.verdict.refused || Install.GameVersion.empty()) {
        MessageLabel.SetCaption(kUnsupportedVersionMessage);
        BenchButton.SetEnabled(false);
        return;
    }
    // Only an accepted copy is remembered. The next start passes it to discovery as chosenExe.
    Store.Save(setting::kChosenGameExe, exePath);
    // Clears only the two messages this path can make stale; any other message stays.
    if (MessageLabel.Caption() == kUnsupportedVersionMessage ||
        MessageLabel.Caption() == kInstallCrysis) {
        MessageLabel.SetCaption(std::string());
    }
    if (BenchButton.Hint() == kInstallCrysis) {
        BenchButton.SetHint(std::string());
    }
    // A start that found no game stopped before the options; with a game
    // now, they are read as the start would have read them.
    if (!optionsLoaded_ && Store.Open()) {
        LoadStoredOptions();
        LoadStoredOptionsAfterDiscovery();
        optionsLoaded_ = true;
    }
    // The button is enabled only once the options are loaded. If the store does not open, it stays
    // disabled.
    BenchButton.SetEnabled(optionsLoaded_);
}

void TForm1::LoadStoredOptionsAfterDiscovery() {
    // Stored "3" selects item 2 even when the demo file is missing. DemoEdit then keeps its
    // current text.
    const std::string demoValue = Store.ReadValue(setting::kDemo);
    if (demoValue == "1") {
        demo.SetItemIndex(0);
    } else if (demoValue == "2") {
        demo.SetItemIndex(1);
    } else if (demoValue == "3") {
        const std::string demoName = Store.ReadValue(setting::kCustomDemoFile);
        if (!demoName.empty() && platform_.files.FileExists(demoName)) {
            DemoEdit.SetText(demoName);
        }
        demo.SetItemIndex(2);
    }

    const bool useCustom = Store.ReadValue(setting::kUseCustomConfig) == "1";
    UseCustomConfigBox.SetChecked(useCustom);
    ConfigEdit.SetEnabled(useCustom);
    RzToolButton1.SetEnabled(useCustom);
    const std::string configFile = Store.ReadValue(setting::kCustomConfigFile);
    // The config path is shown only if the file exists, and the stored value is left as it is.
    if (!configFile.empty() && platform_.files.FileExists(configFile)) {
        ConfigEdit.SetText(configFile);
    }

    BoostBox.SetChecked(Store.ReadValue(setting::kBoost) == "1");

    ResEdit.SetText(Store.ReadValue(setting::kResultsFolder));
    // An empty or missing results folder falls back to the Benchmark folder beside the program,
    // and that fallback is saved.
    if (ResEdit.Text().empty() || !platform_.files.FolderExists(ResEdit.Text())) {
        ResEdit.SetText(Install.ProgramFolder + "Benchmark\\");
        Store.Save(setting::kResultsFolder, ResEdit.Text());
    }

    NoteEdit.SetText(Store.ReadValue(setting::kNote));

    // The game's files of a run that did not end come back now.
    if (seams.RepairAtStart) {
        seams.RepairAtStart();
    }

    // The update check starts before the box is ticked.
    if (Store.ReadValue(setting::kAutoUpdate) == "1") {
        StartUpdateCheck();
        AutoUpdateBox.SetChecked(true);
    } else {
        AutoUpdateBox.SetChecked(false);
    }

    RandomBox.SetChecked(Store.ReadValue(setting::kRandomExe) == "1");
}

void TForm1::StartUpdateCheck() {
    if (seams.StartUpdateCheck) {
        seams.StartUpdateCheck();
    }
}

void TForm1::FormShow() {
    // The news is shown only when the machine reports being online.
    if (platform_.os.IsOnline()) {
        host_.ShowNews();
    }
}

// Exit restores the game's files first, then saves the note, then ends the program.
void TForm1::SpeedButton1Click() {
    if (seams.RestoreGameFiles) {
        seams.RestoreGameFiles();
    }
    Store.Save(setting::kNote, NoteEdit.Text());
    host_.EndProgram();
}

void TForm1::SpeedButton2Click() {
    host_.Minimize();
}

void TForm1::FormCloseQuery() {
    // Only the note and the frame are saved on closing. The other options were saved as they
    // changed.
    Store.Save(setting::kNote, NoteEdit.Text());
    Store.Save(setting::kScreenshotFrame, FrameEdit.Text());
}

void TForm1::FormClose() {
    // The same two values once more, as the window closes for good.
    FormCloseQuery();
    // Closing the window is a way out like Exit: the game's files come back.
    if (seams.RestoreGameFiles) {
        seams.RestoreGameFiles();
    }
}

void TForm1::Image4MouseDown(bool leftButton) {
    if (leftButton) {
        host_.BeginWindowDrag();
    }
}

}  // namespace fw
