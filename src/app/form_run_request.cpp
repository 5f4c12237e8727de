#include "app/form_main.h"
#include "app/plan_entry_request.h"
#include "bench/resolution_catalogue.h"

namespace fw {

namespace {

std::string FlagText(bool on) {
    return on ? "1" : "0";
}

// A list item as stored: from 1 for the quality and demo lists, from 0 for the
// filter lists; "" while nothing is marked.
std::string ItemText(int item, int first) {
    return item >= 0 ? std::to_string(item + first) : std::string();
}

}  // namespace

SettingsValues TForm1::ControlValues() {
    SettingsValues values;
    const std::array<bool, 8> rows = SelectedRows();
    for (int position = 0; position < 8; ++position) {
        values[EntryAt(position).SettingName] = FlagText(rows[position]);
    }
    values[setting::kCustomResolution] = FlagText(cusresbox.Checked());
    values[setting::kCustomWidth] = CusWidth.Text();
    values[setting::kCustomHeight] = CusHeight.Text();
    values[setting::kQuality] = ItemText(QualityLevel - 1, 1);
    values[setting::kFilteringLevel] = ItemText(AFBox.ItemIndex(), 0);
    values[setting::kAntialiasingLevel] = ItemText(AABox.ItemIndex(), 0);
    // The renderer box saves what it shows; an item the rule turned down
    // changed nothing, so the stored choice is the one the run takes.
    Store.Open();
    values[setting::kRenderer] = Store.ReadValue(setting::kRenderer);
    values[setting::kDemo] = ItemText(demo.ItemIndex(), 1);
    values[setting::kCpuDemo] = ItemText(demoCPU.ItemIndex(), 1);
    values[setting::kCustomDemoFile] = DemoEdit.Text();
    values[setting::kRunCount] = std::to_string(RunNumberBox.Value());
    values[setting::kRunCountCpu] = std::to_string(RunNumberBoxCPU.Value());
    values[setting::kSkipFirstRun] = FlagText(SkipFirstBox.Checked());
    values[setting::kMultiGpu] = FlagText(MultiGPUBox.Checked());
    values[setting::kBoost] = FlagText(BoostBox.Checked());
    values[setting::kRandomExe] = FlagText(RandomBox.Checked());
    values[setting::kScreenshot] = FlagText(ScreenBox.Checked());
    values[setting::kScreenshotFrame] = std::to_string(static_cast<int>(FrameEdit.Value()));
    values[setting::kNote] = NoteEdit.Text();
    values[setting::kUseCustomConfig] = FlagText(UseCustomConfigBox.Checked());
    values[setting::kCustomConfigFile] = ConfigEdit.Text();
    values[setting::kResultsFolder] = ResultsFolder();
    return values;
}

RunRequest TForm1::BuildRunRequest() {
    const std::string level = mapnamebox.ItemIndex() >= 0 ? mapnamebox.Text() : std::string();
    return RequestFromValues(ControlValues(), {Run.Mode, level, true, QualityBox.ItemIndex() + 1},
                             EntryContextOf(*this));
}

}  // namespace fw
