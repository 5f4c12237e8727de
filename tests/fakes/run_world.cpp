/*
 * RunWorld sets up a fake machine for benchmark run tests. The constructor fills the fake file
 * system with the game's installation, its level folders, the program's files and some custom
 * demos. It also installs hooks for starting a process and for each file-system or registry
 * change. Tests add user files with unique bytes, start the program, click, and end the fake game
 * with GameEnds or GameHandsOver, both of which write the demo log through PlayGame. KillAtChange
 * makes a change hook throw Killed. GameFolders and LostUserFiles then compare the end state with
 * what a run must leave behind.
 */
#include "fakes/run_world.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "common/text.h"

namespace fw::testing {

namespace {

constexpr const char* kSettingsKey = "\\SOFTWARE\\Brimvale\\Tallyrun";

// The value after "+name " in a command line, or "".
std::string TokenAfter(const std::string& line, const std::string& name) {
    // The line is read one whitespace-separated token at a time. If the name is the last token,
    // reading the value fails and the result is "".
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        if (token == name) {
            std::string value;
            in >> value;
            return value;
        }
    }
    return "";
}

// The executable of a command line, quoted or not.
std::string ExecutableOf(const std::string& line) {
    if (!line.empty() && line[0] == '"') {
        // The result is the text between the first pair of quotes. If there is no closing quote,
        // find returns npos and substr takes the rest of the line.
        return line.substr(1, line.find('"', 1) - 1);
    }
    // Paths here hold blanks; the executable ends at ".exe".
    auto end = ToLowerAscii(line).find(".exe");
    return end == std::string::npos ? line : line.substr(0, end + 4);
}

std::string LogBlock(int run, double average) {
    char block[400];
    // Min and max are set 10 below and 10 above the average. For example, run 1 with an average of
    // 41 prints "Min FPS: 31.00" and "Max FPS: 51.00".
    std::snprintf(block, sizeof block,
                  "!TimeDemo Run %d Finished.\r\n    Play Time: 61.29s, Average FPS: %.2f\r\n"
                  "    Min FPS: %.2f at frame 1955, Max FPS: %.2f at frame 78\r\n"
                  "    Average Tri/Sec: -13398170, Tri/Frame: -410563\r\n"
                  "    Recorded/Played Tris ratio: -2.23\r\n",
                  run, average, average - 10, average + 10);
    return block;
}

std::string Playback(int runs) {
    std::string log =
        std::string(62, '=') +
        "\r\nTimeDemo Play Started , (Total Frames: 2000, Recorded Time: 111.86s)\r\n";
    for (int i = 0; i < runs; ++i) {
        // Run i gets an average of 40 + i, so three runs report 40.00, 41.00 and 42.00.
        log += LogBlock(i, 40.0 + i);
    }
    return log + "TimeDemo Play Ended, (" + std::to_string(runs) + " Runs Performed)\r\n" +
           std::string(62, '=') + "\r\n";
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // A search starting at position 0 can only match at the very start, so this is a prefix test.
    return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

RunWorld::RunWorld() {
    // Stored reads its values under this key.
    fake.registry.AddKey(kSettingsKey);
    fake.os.wow64 = false;  // no 64-bit hand-over to wait for
    install.ProgramFolder = kProgramFolder;
    install.InstallDir = kInstallDir;
    install.BinPath = std::string(kInstallDir) + "Bin32\\";
    install.Path = install.BinPath;
    install.CVarGroupsPath = std::string(kInstallDir) + "Game\\Config\\CVarGroups\\";
    install.CrysisConfigPath = kUserFolder;
    install.CFGPath = kInstallDir;
    install.DemoPath = std::string(kInstallDir) + "Game\\Levels\\";
    install.ScreenShotsPath = std::string(kProgramFolder) + "ScreenShots\\";
    install.GameVersion = "1.2.1";

    auto& fs = fake.files;
    // The executable is added as a user file, so LostUserFiles reports it if a run loses its
    // bytes.
    AddUserFile(install.BinPath + "Crysis.exe");
    fs.AddFolder(std::string(kInstallDir) + "Game\\Config");
    for (const char* level : {"island", "ice", "core", "harbor"}) {
        fs.AddFolder(install.DemoPath + level);
    }
    fs.AddFolder(kUserFolder);
    fs.AddFolder(std::string(kProgramFolder) + "Benchmark");
    // The program's own files carry bytes beginning with "program:", which GameFolders uses to
    // skip their copies in the game's CVarGroups folder.
    fs.AddFile(std::string(kProgramFolder) + "CVarGroups\\sys_spec_ours.cfg", "program:groups");
    for (const char* demo :
         {"benchmark_gpu", "coredemo", "benchmark_cpuice", "benchmark_cpuisland"}) {
        fs.AddFile(std::string(kProgramFolder) + demo + ".tmd", std::string("program:") + demo);
    }
    fs.AddFile("C:\\Demos\\night.tmd", "custom demo");
    fs.AddFile("C:\\Demos\\custom.cfg", "r_custom = 1\r\n");

    // A start whose executable is missing is refused with error code 2. Otherwise the hook notes
    // any log already present for the requested map and demo, then writes Game.log into CFGPath.
    fake.processes.onStart = [this](const std::string& line) {
        if (!fake.files.FileExists(ExecutableOf(line))) {
            throw ProcessStartError("The system cannot find the file specified.", 2);
        }
        const std::string log =
            install.DemoPath + TokenAfter(line, "+map") + "\\" + TokenAfter(line, "+demo") + ".log";
        if (fake.files.FileExists(log)) {
            staleLogsAtStart.push_back(log);
        }
        fake.files.AddFile(install.CFGPath + "Game.log", "game log");
    };
    // A counter of -1 turns this off. After KillAtChange(2), the first change counts 2 to 1 and
    // the second counts 1 to 0 and throws. The counter then goes back to -1, so each KillAtChange
    // kills once.
    auto killer = [this](const std::string&) {
        if (changesUntilKill_ > 0 && --changesUntilKill_ == 0) {
            changesUntilKill_ = -1;
            throw Killed{};
        }
    };
    fake.files.beforeChange = killer;
    fake.registry.beforeWrite = killer;
}

void RunWorld::AddUserFile(const std::string& path) {
    // The counter keeps the bytes unique even when the same path is added twice. The first file
    // added gets bytes of the form "user:1:" followed by its path.
    const std::string bytes = "user:" + std::to_string(++userFileCount_) + ":" + path;
    fake.files.AddFile(path, bytes);
    userBytes_.insert(bytes);
}

void RunWorld::RemoveUserFile(const std::string& path) {
    // The bytes are forgotten before removal, so a file the user deleted on purpose is not
    // reported by LostUserFiles.
    if (auto bytes = fake.files.ReadFile(path)) {
        userBytes_.erase(*bytes);
    }
    fake.files.RemoveFile(path);
}

void RunWorld::AddUserCVarGroups() {
    AddUserFile(install.CVarGroupsPath + "sys_spec_shading.cfg");
    AddUserFile(install.CVarGroupsPath + "sys_spec_water.cfg");
}

void RunWorld::AddUserScreenShots(int pictures) {
    const std::string folder = std::string(kUserFolder) + "ScreenShots\\";
    fake.files.AddFolder(folder);
    // `n` steps past names that already exist, and only new files count toward `pictures`. With
    // ScreenShot0000 already present, 2 pictures adds 0001 and 0002.
    for (int n = 0, added = 0; added < pictures; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "ScreenShot%04d.jpg", n);
        if (!fake.files.FileExists(folder + name)) {
            AddUserFile(folder + name);
            ++added;
        }
    }
}

void RunWorld::AddUserDemoConfigs() {
    for (const char* name : kDemoConfigNames) {
        AddUserFile(std::string(kInstallDir) + "Game\\Config\\" + name + ".cfg");
    }
}

void RunWorld::AddUserFilesUnderAsideNames() {
    const std::string config = std::string(kInstallDir) + "Game\\Config\\";
    AddUserFile(std::string(kUserFolder) + "gameold.cfg");
    AddUserFile(std::string(kUserFolder) + "ScreenShotsold\\ScreenShot0000.jpg");
    AddUserFile(std::string(kInstallDir) + "autoexec_old.cfg");
    AddUserFile(config + "CVarGroupsold\\sys_spec_shading.cfg");
    for (const char* name : kDemoConfigNames) {
        AddUserFile(config + name + "old.cfg");
    }
}

void RunWorld::AddOldDemoLog(const std::string& level, const std::string& demo) {
    // A three-run log is left in place, and PlayGame appends to it rather than replacing it.
    fake.files.AddFile(install.DemoPath + level + "\\" + demo + ".log", Playback(3));
}

RunRequest RunWorld::Request(BenchMode mode) const {
    RunRequest request;
    request.mode = mode;
    request.modeTitle = mode == BenchMode::Cpu ? "CPU benchmark" : "VGA benchmark";
    request.rows[1] = true;
    request.qualityLevel = 3;
    request.markedQuality = 3;
    request.renderer = "1";
    request.demoItem = 0;
    request.cpuDemoItem = 0;
    request.runsVga = 1;
    request.runsCpu = 1;
    request.exeFolder = install.BinPath;
    request.resultsFolder = std::string(kProgramFolder) + "Benchmark\\";
    request.programVersion = "Version: 1.0.0.0";
    request.versionReaderText = "1, 1, 1, 6156";
    return request;
}

void RunWorld::StartProgram() {
    // Each object is built from references to the ones made before it. Kill resets them in the
    // reverse order, so none of them outlives what it refers to.
    store_ = std::make_unique<SettingsStore>(fake.registry);
    trace_ = std::make_unique<TraceLog>();
    gameFiles_ = std::make_unique<GameFiles>(fake.files, fake.clock, install, *trace_, *store_);
    run_ = std::make_unique<BenchmarkRun>(
        RunServices{platform, *store_, install, *gameFiles_, *trace_, surfaces_}, view);
    // `view` is the same object handed to BenchmarkRun, and assigning a new value empties what an
    // earlier program start recorded in it.
    view = RecordingRunView();
    store_->Open();
    gameFiles_->RepairAtStart(fake.dialogs);
}

void RunWorld::Kill() {
    // A game under way plays on to its end; nobody hears of it.
    if (GameRunning()) {
        // The game's log and screenshot are still written. Clearing `pending` means the run is
        // never told that the process ended.
        PlayGame(GameOutcome::Plays, fake.processes.started.back().commandLine);
        fake.processes.pending = nullptr;
    }
    run_.reset();
    gameFiles_.reset();
    trace_.reset();
    store_.reset();
    // The countdown is turned off, so a later StartProgram is not interrupted by it.
    changesUntilKill_ = -1;
}

void RunWorld::Click(const RunRequest& request) {
    // The late values are taken as the window shows them at the moment of the click.
    run_->Start(request, view.Late());
}

void RunWorld::Exit() {
    LeaveProgram();
}

void RunWorld::Close() {
    LeaveProgram();
}

// Exit and closing the window: files come back unless a game still uses them.
void RunWorld::LeaveProgram() {
    // This runs while the program objects still exist, because Kill destroys them next.
    run_->PutBackOnLeaving();
    Kill();
}

void RunWorld::KillAtChange(int n) {
    changesUntilKill_ = n;
}

void RunWorld::NoKill() {
    changesUntilKill_ = -1;
}

void RunWorld::GameEnds(GameOutcome outcome) {
    // The game that ends is the most recently started process.
    const std::string line = fake.processes.started.back().commandLine;
    PlayGame(outcome, line);
    if (run_) {
        // The run is given the window's late values before the process ends.
        run_->TellLateValues(view.Late());
        fake.processes.Terminate();
    } else {
        fake.processes.pending = nullptr;  // nobody hears the end
    }
}

void RunWorld::GameHandsOver(GameOutcome outcome, int looks, bool killed) {
    const std::string line = fake.processes.started.back().commandLine;
    // runningLooks holds how many more times the program sees "Crysis64.exe" running.
    fake.processes.runningLooks["Crysis64.exe"] = looks;
    // The game plays on in the second process; it is done when the program
    // has looked for the last time.
    fake.clock.onProcessMessages = [this, outcome, line, killed] {
        if (fake.processes.runningLooks["Crysis64.exe"] == 0 || killed) {
            // Clearing the hook ends this closure: keep what it holds first.
            RunWorld* const world = this;
            const std::string played = line;
            const GameOutcome how = outcome;
            const bool dies = killed;
            world->fake.clock.onProcessMessages = nullptr;
            world->PlayGame(how, played);
            // From here on, "Crysis64.exe" is no longer seen as running.
            world->fake.processes.runningLooks["Crysis64.exe"] = 0;
            if (dies) {
                throw Killed{};
            }
        }
    };
    // The first process ends at once, whatever the outcome.
    if (run_) {
        run_->TellLateValues(view.Late());
        fake.processes.Terminate();
    } else {
        fake.processes.pending = nullptr;
    }
}

void RunWorld::PlayGame(GameOutcome outcome, const std::string& line) {
    const std::string level = TokenAfter(line, "+map");
    const std::string demo = TokenAfter(line, "+demo");
    const std::string logPath = install.DemoPath + level + "\\" + demo + ".log";
    // A crash writes neither a log nor a screenshot.
    if (outcome == GameOutcome::Crash) {
        return;
    }
    // The game plays only a demo file it finds.
    if (!fake.files.FileExists(install.DemoPath + level + "\\" + demo + ".tmd")) {
        return;
    }
    if (line.find("+demo_screenshot_frame") != std::string::npos) {
        const std::string folder = std::string(kUserFolder) + "ScreenShots\\";
        fake.files.AddFolder(folder);
        // The loop takes the first free ScreenShot number, so each game adds exactly one picture.
        for (int n = 0;; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "ScreenShot%04d.jpg", n);
            if (!fake.files.FileExists(folder + name)) {
                fake.files.AddFile(folder + name, "game-shot");
                break;
            }
        }
    }
    std::string text;
    // atoi gives 0 for a missing or non-numeric value, so the run count is at least 1.
    // "+demo_num_runs 3" gives 3 runs.
    const int runs = std::max(1, std::atoi(TokenAfter(line, "+demo_num_runs").c_str()));
    switch (outcome) {
        case GameOutcome::Plays:
            text = Playback(runs);
            break;
        case GameOutcome::ShortLog:
            // This log has the header and one run block but no end line.
            text = std::string(62, '=') + "\r\nTimeDemo Play Started\r\n" + LogBlock(0, 40);
            break;
        case GameOutcome::Malformed: {
            text = Playback(runs);
            auto at = text.rfind("Average FPS: ");
            // The 13 characters skipped are "Average FPS: ". The next 5 characters are the last
            // run's average, for example "42.00" when there are three runs, and they become "n/a
            // ".
            text.replace(at + 13, 5, "n/a  ");
            break;
        }
        // NoLog writes nothing.
        default:
            return;
    }
    // The new text is appended, so runs from an earlier log stay ahead of the new ones.
    const std::string before = fake.files.ReadFile(logPath).value_or("");
    fake.files.AddFile(logPath, before + text);
}

std::map<std::string, std::string> RunWorld::GameFolders() const {
    // Both prefixes are lower case, so only lower-case Snapshot paths can match them.
    const std::string game = ToLowerAscii(kInstallDir);
    const std::string user = ToLowerAscii(kUserFolder);
    const std::string levels = game + "game\\levels\\";
    const std::string groups = game + "game\\config\\cvargroups\\";
    std::map<std::string, std::string> folders;
    for (const auto& [path, bytes] : fake.files.Snapshot()) {
        if (!StartsWith(path, game) && !StartsWith(path, user)) {
            continue;
        }
        // The checks leave out Game.log, the CVarGroups folder entry itself, and program files
        // copied into it. They also leave out demo files and "<folder>" entries under the levels
        // folder.
        if (path == game + "game.log" || path == groups ||
            (StartsWith(path, groups) && StartsWith(bytes, "program:")) ||
            (StartsWith(path, levels) && (EndsWith(path, ".tmd") || bytes == "<folder>"))) {
            continue;
        }
        folders[path] = bytes;
    }
    return folders;
}

std::vector<std::string> RunWorld::LostUserFiles() const {
    // The comparison is by bytes, so a user file that was moved or renamed anywhere still counts
    // as present.
    std::set<std::string> present;
    for (const auto& [path, bytes] : fake.files.Snapshot()) {
        present.insert(bytes);
    }
    std::vector<std::string> lost;
    for (const auto& bytes : userBytes_) {
        if (!present.count(bytes)) {
            lost.push_back(bytes);
        }
    }
    return lost;
}

std::optional<std::string> RunWorld::Stored(const std::string& name) const {
    return fake.registry.Get(kSettingsKey, name);
}

}  // namespace fw::testing
