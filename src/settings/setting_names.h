#pragma once
// The registry keys the program uses and the name of every value it stores or
// reads in them. The names are the registry's own: an installation keeps its
// settings across versions only while they stay spelled exactly so, and a
// benchmark plan sets an option under the same name.

namespace fw {

// Below HKEY_LOCAL_MACHINE, in the 32-bit view; never created by the program.
inline constexpr const char* kSettingsKey = "\\SOFTWARE\\Brimvale\\Tallyrun";
inline constexpr const char* kGameKey = "\\SOFTWARE\\Crytek\\Crysis";

// Values of the settings key. Flags hold "1" or "0".
namespace setting {

// The eight fixed resolution rows, one flag each, in catalogue order.
inline constexpr const char* kRes800x600 = "800";
inline constexpr const char* kRes1024x768 = "1024";
inline constexpr const char* kRes1280x1024 = "1280";
inline constexpr const char* kRes1600x1200 = "1600";
inline constexpr const char* kRes2048x1536 = "2048";
inline constexpr const char* kRes1280x768 = "hdw1";
inline constexpr const char* kRes1920x1080 = "hdw2";
inline constexpr const char* kRes1920x1200 = "hdw3";

// The custom size taken from the display mode picker ("0": none) and its box.
inline constexpr const char* kCustomWidth = "CusW";
inline constexpr const char* kCustomHeight = "CusH";
inline constexpr const char* kCustomResolution = "CusRes";

inline constexpr const char* kQuality = "Quality";            // 1..4
inline constexpr const char* kFilteringLevel = "AFLevel";     // list item from 0
inline constexpr const char* kAntialiasingLevel = "AALevel";  // list item from 0
inline constexpr const char* kRenderer = "Renderer";          // "1" DirectX 9, "2" DirectX 10
inline constexpr const char* kRunCount = "RunNumber";
inline constexpr const char* kSkipFirstRun = "SkipFirstRun";
inline constexpr const char* kRunCountCpu = "RunNumberCPU";
inline constexpr const char* kScreenshotFrame = "Frame";
inline constexpr const char* kMultiGpu = "MultiGPU";
inline constexpr const char* kScreenshot = "ScreenShot";
inline constexpr const char* kGameFolder = "Path";  // written, never read
inline constexpr const char* kDemo = "Demo";        // 1..3
inline constexpr const char* kCustomDemoFile = "Demoname";
inline constexpr const char* kUseCustomConfig = "UseCustom";
inline constexpr const char* kCustomConfigFile = "ConfigFile";
inline constexpr const char* kBoost = "Boost";
inline constexpr const char* kResultsFolder = "ResultPath";
inline constexpr const char* kNote = "Note";
// "1" while a run has the game's files changed; the next start repairs them.
inline constexpr const char* kRunLeftFilesChanged = "NoErrorWarning";
inline constexpr const char* kAutoUpdate = "AutoUpdate";
inline constexpr const char* kCpuDemo = "DemoCPU";  // 1..2
inline constexpr const char* kRandomExe = "Re";
// The game executable the user chose with "Browse...", when its version was
// supported: the next start tries that copy first.
inline constexpr const char* kChosenGameExe = "GameExe";

}  // namespace setting

// Values of the game's key, read only.
namespace game_setting {

// The installation folder, with the trailing backslash the game stores.
inline constexpr const char* kInstallDir = "InstallDir";

}  // namespace game_setting

}  // namespace fw
