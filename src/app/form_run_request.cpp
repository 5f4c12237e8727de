#include "app/form_main.h"
#include "common/text.h"

namespace fw {

RunRequest TForm1::BuildRunRequest() {
    RunRequest request;
    request.mode = Run.Mode;
    request.modeTitle = Run.ModeTitle;
    request.rows = SelectedRows();
    request.customSize = cusresbox.Checked();
    request.customWidth = CusWidth.Text();
    request.customHeight = CusHeight.Text();
    request.qualityLevel = QualityLevel;
    request.markedQuality = QualityBox.ItemIndex() + 1;
    request.aaItem = AABox.ItemIndex();
    request.afItem = AFBox.ItemIndex();
    request.aaText = AABox.Text();
    request.afText = AFBox.Text();
    Store.Open();
    request.renderer = Store.ReadValue(setting::kRenderer);
    request.rendererTitle = Run.RendererTitle;
    request.rendererSwitch = Run.RendererSwitch;
    request.demoItem = demo.ItemIndex();
    request.cpuDemoItem = demoCPU.ItemIndex();
    request.customDemoPath = DemoEdit.Text();
    request.levelName = mapnamebox.ItemIndex() >= 0 ? mapnamebox.Text() : std::string();
    request.runsVga = RunNumberBox.Value();
    request.runsCpu = RunNumberBoxCPU.Value();
    request.skipFirst = SkipFirstBox.Checked();
    request.multiGpu = MultiGPUBox.Checked();
    request.boost = BoostBox.Checked();
    request.randomExe = RandomBox.Checked();
    // The folder of the game that is started, so the random name goes to
    // that very executable.
    request.exeFolder = Install.BinPath;
    request.screenshot = ScreenBox.Checked();
    request.screenshotFrame = FrameEdit.Value();
    request.note = NoteEdit.Text();
    request.useCustomConfig = UseCustomConfigBox.Checked();
    request.customConfigPath = ConfigEdit.Text();
    if (request.useCustomConfig) {
        request.customConfigFound = platform_.files.FileExists(request.customConfigPath);
        if (request.customConfigFound) {
            if (auto text = platform_.files.ReadFile(request.customConfigPath)) {
                request.customConfigLines = SplitLines(*text);
            }
        }
    }
    request.resultsFolder = ResultsFolder();
    request.programVersion = ProgramVersion;
    request.versionReaderText = VersionReaderText;
    return request;
}

}  // namespace fw
