// The start panel, page navigation and the saves of every option.
#include "app/form_main.h"
#include "bench/renderer_choice.h"
#include "bench/resolution_catalogue.h"

namespace fw {

// Sets VGA mode and disables TabSheet5, then restores the demo list from the stored demo value.
// Stored "1", "2" and "3" pick items 0, 1 and 2, and any other text leaves the list as it is.
// Panel1 is hidden only after the mode and the demo are in place.
void TForm1::VGAButtonClick() {
    Run.ModeTitle = "VGA benchmark";
    TabSheet5.SetEnabled(false);
    Run.Mode = BenchMode::Vga;
    const std::string demoValue = Store.ReadValue(setting::kDemo);
    if (demoValue == "1") {
        ApplyDemoRow(0);
    } else if (demoValue == "2") {
        ApplyDemoRow(1);
    } else if (demoValue == "3") {
        ApplyDemoRow(2);
    }
    Panel1.SetVisible(false);
}

// The demo as the start panel's answer re-reads it: selecting runs the demo
// choice first when the item is new, then the row's window effects follow.
void TForm1::ApplyDemoRow(int item) {
    // Item 2 enables the custom controls, clears the screenshot box, disables the frame field and
    // returns early. That path leaves the frame label and maximum as they were. Items 0 and 1
    // enable the frame field and set its range: 2000 for item 0 and 2157 for item 1. Nothing here
    // is saved.
    demo.SetItemIndex(item);
    EnableCustomDemoControls(item == 2);
    if (item == 2) {
        ScreenBox.SetChecked(false);
        FrameEdit.SetEnabled(false);
        return;
    }
    FrameEdit.SetEnabled(true);
    FrameLabel.SetCaption(item == 0 ? "frame (1-2000)" : "frame (1-2157)");
    FrameEdit.SetMaximum(item == 0 ? 2000 : 2157);
}

// The custom demo's file, its browse button and its map live with the custom
// demo alone.
void TForm1::EnableCustomDemoControls(bool enabled) {
    DemoEdit.SetEnabled(enabled);
    DemoEditButton.SetEnabled(enabled);
    mapnamebox.SetEnabled(enabled);
}

// CPU mode disables TabSheet3 and enables TabSheet5, the reverse of what the VGA button leaves.
// Stored "1" or "2" picks CPU demo item 0 or 1. The frame range is fixed at 1500 whatever the demo
// is. The boost and multi-GPU boxes are disabled.
void TForm1::CPUButtonClick() {
    Run.ModeTitle = "CPU benchmark";
    TabSheet3.SetEnabled(false);
    TabSheet5.SetEnabled(true);
    Run.Mode = BenchMode::Cpu;
    const std::string demoValue = Store.ReadValue(setting::kCpuDemo);
    if (demoValue == "1") {
        demoCPU.SetItemIndex(0);
    } else if (demoValue == "2") {
        demoCPU.SetItemIndex(1);
    }
    FrameLabel.SetCaption("frame (1-1500)");
    FrameEdit.SetMaximum(1500);
    Panel1.SetVisible(false);
    BoostBox.SetEnabled(false);
    MultiGPUBox.SetEnabled(false);
}

void TForm1::RzGroup1Items0Click() {
    ShowPage(Page::PathInfo);
}
void TForm1::RzGroup1Items1Click() {
    ShowPage(Page::Resolution);
}
void TForm1::RzGroup1Items2Click() {
    // CPU runs get the FiltersCpu page and every other mode gets FiltersGpu.
    ShowPage(Run.Mode == BenchMode::Cpu ? Page::FiltersCpu : Page::FiltersGpu);
}
void TForm1::RzGroup1Items3Click() {
    ShowPage(Page::Customization);
}
void TForm1::RzGroup1Items4Click() {
    ShowPage(Page::Debug);
}
void TForm1::RzGroup1Items5Click() {
    // Seams are optional callbacks, and an item whose seam is unset does nothing. The same holds
    // for sharing below.
    if (seams.ShowCompareResults) {
        seams.ShowCompareResults();
    }
}
void TForm1::ShareResultsItemClick() {
    if (seams.ShowShareResults) {
        seams.ShowShareResults();
    }
}
void TForm1::RzGroup3Items4Click() {
    PageControl.SetVisible(false);
}

void TForm1::resMouseLeave() {
    // Saves all eight resolution rows each time the pointer leaves the list, writing row i to
    // EntryAt(i)'s setting name. Rows disabled at start were also unchecked there, so they are
    // saved as off.
    for (int position = 0; position < 8; ++position) {
        Store.SaveFlag(EntryAt(position).SettingName, res.ItemChecked(position));
    }
}

void TForm1::cusresboxClick() {
    // The flag is saved as on only when the box is ticked and both the width and height fields
    // hold text. A ticked box with an empty field saves off.
    Store.SaveFlag(setting::kCustomResolution,
                   cusresbox.Checked() && !CusWidth.Text().empty() && !CusHeight.Text().empty());
}

void TForm1::QualityBoxMouseLeave() {
    // Item -1 (nothing selected) is skipped. Items 0..3 are stored as "1".."4"; for example, item
    // 2 stores "3". QualityLevel follows only when the save succeeds.
    if (int item = QualityBox.ItemIndex();
        item >= 0 && Store.Save(setting::kQuality, std::to_string(item + 1))) {
        QualityLevel = item + 1;
    }
}

void TForm1::AFBoxChange() {
    // Filter levels are stored zero-based, unlike quality, so item 0 stores "0".
    if (AFBox.ItemIndex() >= 0) {
        Store.Save(setting::kFilteringLevel, std::to_string(AFBox.ItemIndex()));
    }
}

void TForm1::AABoxChange() {
    if (AABox.ItemIndex() >= 0) {
        Store.Save(setting::kAntialiasingLevel, std::to_string(AABox.ItemIndex()));
    }
}

void TForm1::RendererBoxChange() {
    // The item is turned back into its stored value and sent through ChooseRenderer, the same rule
    // the start uses. The second argument is true when the OS major version is 6.
    const int item = RendererBox.ItemIndex();
    const RendererChoice renderer =
        ChooseRenderer(StoredRendererOfItem(item), platform().os.MajorVersion() == 6);
    // An item the rule turns down (DirectX 10 where it cannot run, or none)
    // changes nothing.
    if (renderer.boxIndex != item) {
        return;
    }
    Store.Save(setting::kRenderer, renderer.storedValue);
    Run.RendererTitle = renderer.title;
    Run.RendererSwitch = renderer.switchText;
}

void TForm1::demoChanging() {
    // Each item saves its one-based stored value first. A failed save returns before anything on
    // screen changes. For example, item 1 stores "2" and sets the frame maximum to 2157.
    switch (demo.ItemIndex()) {
        case 0:
        case 1: {
            const bool builtIn = demo.ItemIndex() == 0;
            if (!Store.Save(setting::kDemo, builtIn ? "1" : "2")) {
                return;
            }
            FrameLabel.SetCaption(builtIn ? "frame (1-2000)" : "frame (1-2157)");
            FrameEdit.SetMaximum(builtIn ? 2000 : 2157);
            FrameEdit.SetEnabled(true);
            EnableCustomDemoControls(false);
            break;
        }
        // The custom demo's frame count is not known. The frame field is therefore disabled, its
        // maximum goes back to 2000 and the screenshot box is cleared.
        case 2:
            if (!Store.Save(setting::kDemo, "3")) {
                return;
            }
            FrameLabel.SetCaption("unknow frame");
            FrameEdit.SetMaximum(2000);
            FrameEdit.SetEnabled(false);
            EnableCustomDemoControls(true);
            ScreenBox.SetChecked(false);
            break;
        // This covers -1, when nothing is selected, and nothing is saved.
        default:
            break;
    }
}

void TForm1::demoCPUChanging() {
    // Only items 0 and 1 are stored, as "1" and "2". Any other index saves nothing, and a failed
    // save is ignored.
    if (demoCPU.ItemIndex() == 0) {
        Store.Save(setting::kCpuDemo, "1");
    } else if (demoCPU.ItemIndex() == 1) {
        Store.Save(setting::kCpuDemo, "2");
    }
}

void TForm1::demoCPUMouseLeave() {
    demoCPUChanging();
}

void TForm1::RunNumberBoxChange() {
    const int count = RunNumberBox.Value();
    // A count of 1 forces skip-first off and disables it. Counts from 2 to 5 force it on and keep
    // it disabled. Counts outside 1..5 are not saved. The box changes only after a successful
    // save.
    if (count == 1) {
        if (Store.Save(setting::kRunCount, "1")) {
            SkipFirstBox.SetChecked(false);
            SkipFirstBox.SetEnabled(false);
        }
    } else if (count >= 2 && count <= 5) {
        if (Store.Save(setting::kRunCount, std::to_string(count))) {
            SkipFirstBox.SetEnabled(false);
            SkipFirstBox.SetChecked(true);
        }
    }
}

void TForm1::RunNumberBoxCPUChange() {
    const int count = RunNumberBoxCPU.Value();
    // The CPU count accepts 1..5 and has no link to the skip-first box.
    if (count >= 1 && count <= 5) {
        Store.Save(setting::kRunCountCpu, std::to_string(count));
    }
}

void TForm1::SkipFirstBoxClick() {
    Store.SaveFlag(setting::kSkipFirstRun, SkipFirstBox.Checked());
}

void TForm1::FrameEditKeyUp() {
    // Saves the raw text on every key release, with no range check.
    Store.Save(setting::kScreenshotFrame, FrameEdit.Text());
}

void TForm1::ScreenBoxClick() {
    // The frame field follows the box only once the flag has been saved.
    if (Store.SaveFlag(setting::kScreenshot, ScreenBox.Checked())) {
        FrameEdit.SetEnabled(ScreenBox.Checked());
    }
}

void TForm1::MultiGPUBoxClick() {
    Store.SaveFlag(setting::kMultiGpu, MultiGPUBox.Checked());
}

void TForm1::MultiGPUBoxMouseLeave() {
    MultiGPUBoxClick();
}

void TForm1::UseCustomConfigBoxClick() {
    // If the save fails, the config field and its button keep their enabled state.
    if (!Store.SaveFlag(setting::kUseCustomConfig, UseCustomConfigBox.Checked())) {
        return;
    }
    ConfigEdit.SetEnabled(UseCustomConfigBox.Checked());
    RzToolButton1.SetEnabled(UseCustomConfigBox.Checked());
}

void TForm1::BoostBoxClick() {
    Store.SaveFlag(setting::kBoost, BoostBox.Checked());
}

void TForm1::RandomBoxClick() {
    Store.SaveFlag(setting::kRandomExe, RandomBox.Checked());
}

void TForm1::NoteEditChange() {
    Store.Save(setting::kNote, NoteEdit.Text());
}

void TForm1::ResEditExit() {
    // Empty text is not saved, so the stored folder stays as it was.
    if (!ResEdit.Text().empty()) {
        Store.Save(setting::kResultsFolder, ResEdit.Text());
    }
}

void TForm1::AutoUpdateBoxClick() {
    Store.SaveFlag(setting::kAutoUpdate, AutoUpdateBox.Checked());
}

}  // namespace fw
