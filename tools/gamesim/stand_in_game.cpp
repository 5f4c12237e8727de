/*
 * Plays one start of the game. Play first records how it was started, may hand the work over to a
 * renamed copy, writes Game.log, finds the demo, waits, may save a screenshot, and appends the
 * playback text to the demo's log. Each fault read from gamesim.ini ends that path at its own
 * point. RunStandInGame wraps Play and then appends the start's first and last moments. Record
 * files sit beside the executable; game files sit under the install folder, the parent of the
 * executable's folder.
 */
#include "gamesim/stand_in_game.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "common/text.h"
#include "gamesim/demo_log_text.h"
#include "gamesim/demo_names.h"
#include "gamesim/fault_config.h"
#include "gamesim/game_command_line.h"
#include "gamesim/game_files.h"
#include "gamesim/playback_figures.h"
#include "gamesim/screenshot_jpeg.h"

namespace fw::gamesim {

namespace {

namespace fs = std::filesystem;

// Caps the numbered screenshot names at ScreenShot0000 to ScreenShot9999.
constexpr int kMostScreenshots = 10000;

void RecordStart(const StandInStart& start, const fs::path& exeFolder, const fs::path& installDir) {
    AppendFileBytes(exeFolder / PathFromText(kCommandsRecordFile), start.commandLine + "\r\n");
    std::string autoexec = "--- autoexec.cfg ---\r\n";
    if (std::optional<std::string> content = ReadFileBytes(installDir / "autoexec.cfg")) {
        autoexec += *content;
        if (!content->empty() && content->back() != '\n') {
            autoexec += "\r\n";
        }
    } else {
        autoexec += "<no autoexec.cfg>\r\n";
    }
    autoexec += "--- end ---\r\n";
    AppendFileBytes(exeFolder / PathFromText(kAutoexecRecordFile), autoexec);
    AppendFileBytes(exeFolder / PathFromText(kCurrentFolderRecordFile),
                    start.currentFolder + "\r\n");
}

// The launcher's part of the hand-over: the work is done by a copy of this
// program under the 64-bit game's image name, which outlives its starter.
int HandOver(const StandInStart& start, const fs::path& exeFolder) {
    // An existing copy is reused as it is. A copy that cannot be made shows up as a failed start
    // and a fixture error.
    fs::path copy = exeFolder / PathFromText(kHandoverExe);
    std::error_code error;
    if (!fs::exists(copy, error)) {
        fs::copy_file(start.executable, copy, error);
    }
    if (start.startProgram(copy, ArgumentsAfterProgram(start.commandLine))) {
        return kExitNormal;
    }
    std::fprintf(stderr, "gamesim: could not start %s\n", TextFromPath(copy).c_str());
    return kExitFixtureError;
}

std::string RendererName(Renderer renderer) {
    return renderer == Renderer::kDirectX10 ? "DirectX 10" : "DirectX 9";
}

std::string GameLogText(const StandInStart& start, const GameCommandLine& commandLine,
                        const PlaybackSettings& settings, Fault fault) {
    std::vector<std::string> lines = {
        "Log Started",
        "Framewright stand-in game (test fixture)",
        "Executable: " + TextFromPath(start.executable),
        "Command Line: " + start.commandLine,
        "Current folder: " + start.currentFolder,
        "Renderer: " + RendererName(settings.renderer),
        "Resolution: " + std::to_string(settings.width) + "x" + std::to_string(settings.height),
    };
    // Each line is added only when its setting is present on the command line.
    std::optional<std::string> map = commandLine.Setting("map");
    std::optional<std::string> demo = commandLine.Setting("demo");
    if (map) {
        lines.push_back("Loading level " + *map);
    }
    if (demo) {
        lines.push_back("Playing time demo " + *demo);
    }
    // The runaway fault marks Game.log; Play then returns without playing.
    if (fault == Fault::kRunaway) {
        lines.push_back("[Error] Runaway thread");
    }
    return JoinCrLf(lines);
}

// The demo file and the log beside it, or nothing when the demo cannot be
// found; folder names are matched without regard to case.
struct DemoPaths {
    fs::path demoFile;
    fs::path logFile;
};

std::optional<DemoPaths> FindDemo(const fs::path& installDir, const GameCommandLine& commandLine) {
    std::optional<std::string> level = commandLine.Setting("map");
    std::optional<std::string> demo = commandLine.Setting("demo");
    if (!level || !demo || !IsPlainFileName(*level)) {
        return std::nullopt;
    }
    std::optional<DemoFileNames> names = DemoFileNamesFor(*demo);
    if (!names) {
        return std::nullopt;
    }
    std::optional<fs::path> folder = installDir;
    // Walks InstallDir/Game/Levels/<map>, matching each step ignoring case, then the demo file
    // inside that folder.
    for (std::string_view part :
         {std::string_view("Game"), std::string_view("Levels"), std::string_view(*level)}) {
        folder = FindEntryIgnoreCase(*folder, part);
        if (!folder) {
            return std::nullopt;
        }
    }
    std::optional<fs::path> demoFile = FindEntryIgnoreCase(*folder, names->demoFile);
    std::error_code error;
    if (!demoFile || !fs::is_regular_file(*demoFile, error)) {
        return std::nullopt;
    }
    // Only the demo file must exist; the log's name is used as given, so a missing log is created
    // when appended to.
    return DemoPaths{*demoFile, *folder / PathFromText(names->logFile)};
}

std::optional<int> ScreenshotFrame(const GameCommandLine& commandLine) {
    std::optional<std::string> text = commandLine.Setting("demo_screenshot_frame");
    int frame = 0;
    if (!text) {
        return std::nullopt;
    }
    // The whole text must be a positive number: "12abc", "0", "-3", "+3" and overflowing values
    // all give none.
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), frame);
    if (error != std::errc() || end != text->data() + text->size() || frame <= 0) {
        return std::nullopt;
    }
    return frame;
}

bool SaveScreenshot(const fs::path& documents, int frame, const PlaybackSettings& settings) {
    // A folder that cannot be made is not checked here; the write then fails and false is
    // returned.
    fs::path folder = documents / "My Games" / "Crysis" / "ScreenShots";
    std::error_code error;
    fs::create_directories(folder, error);
    // Takes the first free number: with 0000 and 0001 present, ScreenShot0002.jpg is written. With
    // all 10000 taken, nothing is saved.
    for (int number = 0; number < kMostScreenshots; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "ScreenShot%04d.jpg", number);
        fs::path file = folder / name;
        if (fs::exists(file, error)) {
            continue;
        }
        std::string comment = "Framewright stand-in game screenshot, " +
                              std::to_string(settings.width) + "x" +
                              std::to_string(settings.height) + ", " +
                              RendererName(settings.renderer) + ", frame " + std::to_string(frame);
        return WriteFileBytes(file, ScreenshotJpeg(comment));
    }
    return false;
}

int Play(const StandInStart& start) {
    // The executable lives in InstallDir/BinNN, so the install folder is two levels up.
    const fs::path exeFolder = start.executable.parent_path();
    const fs::path installDir = exeFolder.parent_path();
    // A missing gamesim.ini is parsed as empty text.
    const FaultConfig config =
        ParseFaultConfig(ReadFileBytes(exeFolder / PathFromText(kFaultConfigFile)).value_or(""));

    // Done first, so starts that hand over or crash are recorded too.
    RecordStart(start, exeFolder, installDir);

    // The copy already runs under the hand-over name, so this test stops it from handing over
    // again. Without a starter, as on POSIX, the fault is not applied.
    if (config.fault == Fault::kHandover && start.startProgram &&
        !EqualsIgnoreCase(TextFromPath(start.executable.filename()), kHandoverExe)) {
        return HandOver(start, exeFolder);
    }

    const GameCommandLine commandLine = ParseGameCommandLine(start.commandLine);
    const PlaybackSettings settings = PlaybackSettingsFrom(commandLine);
    // Game.log is written, not appended, on each start.
    WriteFileBytes(installDir / "Game.log",
                   GameLogText(start, commandLine, settings, config.fault));
    // A crash leaves Game.log behind but no playback text.
    if (config.fault == Fault::kCrash) {
        return kExitCrash;
    }

    std::optional<DemoPaths> demo = FindDemo(installDir, commandLine);
    if (!demo || config.fault == Fault::kRunaway) {
        return kExitNormal;
    }
    // Waits only for a positive duration and only when a wait function is given.
    if (config.durationMs > 0 && start.wait) {
        start.wait(config.durationMs);
    }
    // A screenshot needs a valid frame and a known documents folder. A failed save returns before
    // the demo log is touched.
    if (std::optional<int> frame = ScreenshotFrame(commandLine); frame && start.documents) {
        if (!SaveScreenshot(*start.documents, *frame, settings)) {
            std::fprintf(stderr, "gamesim: could not save the screenshot\n");
            return kExitFixtureError;
        }
    }
    // A playback under kNoLog waits and may take its screenshot, but appends nothing to the demo
    // log.
    if (config.fault == Fault::kNoLog) {
        return kExitNormal;
    }
    const bool profiler =
        ProfilerOn(commandLine, ReadFileBytes(installDir / "autoexec.cfg").value_or(""));
    std::string text =
        PlaybackLogText(ComputeRunFigures(settings, config.seed), config.fault, profiler);
    if (!AppendFileBytes(demo->logFile, text)) {
        std::fprintf(stderr, "gamesim: could not write %s\n", TextFromPath(demo->logFile).c_str());
        return kExitFixtureError;
    }
    return kExitNormal;
}

}  // namespace

int RunStandInGame(const StandInStart& start) {
    // The moments are stamped after Play whatever its exit code, so the last moment covers all of
    // the start's work.
    const int code = Play(start);
    if (start.now) {
        const std::int64_t last = start.now();
        AppendFileBytes(start.executable.parent_path() / PathFromText(kMomentsRecordFile),
                        std::to_string(start.firstMoment) + " " + std::to_string(last) + "\r\n");
    }
    return code;
}

}  // namespace fw::gamesim
