#include "run/benchmark_run.h"

#include <algorithm>
#include <string_view>

#include "bench/command_line.h"
#include "bench/demo_choice.h"
#include "bench/game_config.h"
#include "bench/renderer_choice.h"
#include "common/text.h"
#include "results/chart_export.h"
#include "results/demo_log.h"
#include "results/record_chart.h"
#include "results/record_report.h"
#include "results/report.h"
#include "results/result_file.h"
#include "results/result_id.h"
#include "results/screenshots.h"
#include "run/result_options.h"
#include "run/run_trace.h"
#include "sysinfo/system_facts.h"

namespace fw {

namespace {

constexpr const char* kProgramError = "Program error, benchmark aborted!";
constexpr const char* kSuccess = "The benchmarking is successful.";
constexpr const char* kChooseDemo = "Please choose a demo!";
constexpr const char* kStopped = "Benchmark stopped.";

// The run count of a spin value: "1".."5", anything else "1".
std::string RunCountText(int value) {
    return value >= 1 && value <= 5 ? std::to_string(value) : std::string("1");
}

bool SameBounds(const WindowBounds& a, const WindowBounds& b) {
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top;
}

// A game just started was shown every trace line before its start; the trace
// box is not filled again while the game starts, when that would take the
// processor from the game.
void TellTraceUnlessGameStarts(RunView& view, bool gameRunning) {
    if (!gameRunning) {
        view.TraceChanged();
    }
}

std::string JoinPaths(const std::vector<std::string>& paths) {
    return JoinWith(paths, ", ");
}

}  // namespace

BenchmarkRun::BenchmarkRun(const RunServices& services, RunView& view)
    : platform_(services.platform),
      store_(services.store),
      install_(services.install),
      gameFiles_(services.gameFiles),
      trace_(services.trace),
      surfaces_(services.surfaces),
      view_(view),
      chart_(platform_.locale.ThousandsMark()),
      demoLog_(platform_.files, gameFiles_, trace_) {}

bool BenchmarkRun::IsVista() {
    return platform_.os.MajorVersion() == 6;
}

std::string BenchmarkRun::DemoLogPath() const {
    return gameFiles_.Paths().DemoLog(state_.LevelName, state_.DemoName);
}

std::optional<ResolutionEntry> BenchmarkRun::EntryFor(const std::string& tag) const {
    return EntryForTag(tag, request_.customWidth, request_.customHeight);
}

void BenchmarkRun::Start(const RunRequest& request) {
    Start(request, LateValuesOf(request));
}

void BenchmarkRun::Start(const RunRequest& request, const LateRunValues& late) {
    if (gameRunning_) {
        return;  // one run at a time
    }
    trace_.Clear();
    view_.TraceChanged();
    request_ = request;
    late_ = late;
    lastEnd_ = RunEnd::None;
    stopRequested_ = false;
    outcomes_.clear();
    finishProblems_.clear();
    if (!Validate()) {
        Ended(RunEnd::Refused);
        return;
    }
    // What an earlier run left aside (a failed launch, a kill) comes back
    // first; the new run's journal must not forget it.
    if (gameFiles_.RunPending() && !gameFiles_.RestoreGameFiles()) {
        view_.ShowMessage("Files of an earlier run could not be put back: " +
                          JoinPaths(gameFiles_.LeftAside()) + ". Benchmark not started.");
        Ended(RunEnd::Refused);
        return;
    }
    PrepareBenchmark();
    TellTraceUnlessGameStarts(view_, gameRunning_);
}

bool BenchmarkRun::Validate() {
    const bool cpu = request_.mode == BenchMode::Cpu;
    if (!cpu) {
        if (request_.demoItem == 2 &&
            (request_.customDemoPath.empty() || request_.levelName.empty())) {
            view_.ShowMessage("Please set ALL custom demo options!");
            return false;
        }
        if (request_.useCustomConfig && !request_.customConfigFound) {
            view_.ShowMessage("Please define your custom config file!");
            return false;
        }
    }
    // Without a demo the game would start with nothing to play: an item past
    // the list, or a custom demo path that names a folder and no file.
    const bool demoChosen =
        ChooseDemo(request_.mode, request_.demoItem, request_.cpuDemoItem, install_.ProgramFolder,
                   request_.customDemoPath, request_.levelName)
            .has_value();
    if (!demoChosen) {
        view_.ShowMessage(kChooseDemo);
        return false;
    }
    return true;
}

void BenchmarkRun::PrepareBenchmark() {
    // The journal comes before the first change to the game's files, so that
    // the next start repairs what a crash or a kill would leave behind.
    if (!gameFiles_.BeginRun()) {
        view_.ShowMessage("The run journal could not be written to " +
                          gameFiles_.Paths().Journal() + ". Benchmark not started.");
        Ended(RunEnd::Refused);
        return;
    }
    state_.Mode = request_.mode;
    state_.ModeTitle = request_.modeTitle;
    state_.RendererTitle = request_.rendererTitle;
    state_.RendererSwitch = request_.rendererSwitch;
    savedBounds_ = view_.NormalBounds();
    if (!WriteQualityConfig()) {
        return;
    }
    state_.DemoTitle.clear();
    state_.ExeName = ChooseExeName();
    view_.ShowMessage("");
    gameFiles_.PutBackLeftoverCVarGroups();
    if (!state_.LevelName.empty() || !state_.DemoName.empty()) {
        gameFiles_.DeleteDemoLog(DemoLogPath());  // the previous run's
    }
    if (state_.Mode == BenchMode::Vga && request_.screenshot) {
        if (!gameFiles_.PrepareScreenshotFolder()) {
            AbortNotSetAside();
            return;
        }
        state_.ScreenshotOption = BuildScreenshotOption(request_.screenshotFrame);
    }
    view_.SetRunButtonEnabled(false);
    state_.ReportPath.clear();
    view_.ShowPreparing("Collecting system information, please wait...");
    view_.Repaint();
    BeginBenchmark();
}

bool BenchmarkRun::WriteQualityConfig() {
    if (!platform_.files.FileExists(gameFiles_.Paths().GameConfig())) {
        return true;  // the game has no game.cfg of the user's to replace
    }
    auto quality = ChooseQualityConfig(request_.qualityLevel, IsVista());
    if (!quality) {
        return true;  // no quality chosen: the user's game.cfg stays in use
    }
    if (!gameFiles_.WriteGameConfig(JoinCrLf(GameConfigTemplate(quality->templateLevel)))) {
        if (!gameFiles_.NotSetAside().empty()) {
            AbortNotSetAside();
            return false;
        }
        AbortRun("The game configuration could not be written to " +
                 gameFiles_.Paths().GameConfig() + ". Benchmark aborted!");
        return false;
    }
    trace_.Head(quality->logTitle);
    return true;
}

void BenchmarkRun::BeginBenchmark() {
    TraceRunBanner(trace_, request_.versionReaderText, install_);
    store_.Open();
    state_.TotalCount = 0;
    state_.DoneCount = 0;
    state_.RunCount = "1";
    for (bool ticked : request_.rows) {
        state_.TotalCount += ticked ? 1 : 0;
    }
    if (IsCustomEligible(request_.customSize, request_.customWidth, request_.customHeight)) {
        ++state_.TotalCount;
    }
    if (state_.TotalCount < 1) {
        view_.ShowWarning("Please, choose a resolution!",
                          "You do not choose a resolution of benchmark.");
        // What the preparation set aside (game.cfg, the user's screenshots)
        // comes back at once instead of waiting for a later run.
        gameFiles_.RestoreGameFiles();
        view_.SetRunButtonEnabled(true);
        view_.HideProgress();
        Ended(RunEnd::Refused);
        return;
    }
    view_.Repaint();
    const DateTime now = platform_.clock.Now();
    state_.Timestamp = FormatTimestamp(now);
    state_.StartedAt = platform_.clock.DateTimeText(now);
    record_ = StartResultRecord(state_.Timestamp, now, install_, platform_.system);

    if (!gameFiles_.BackUpGameFiles()) {
        AbortNotSetAside();
        return;
    }
    customConfigUsed_ = request_.useCustomConfig && request_.customConfigLines.has_value();
    SelectDemo();
    if (request_.randomExe && !gameFiles_.RenameGameExe(request_.exeFolder, state_.ExeName)) {
        AbortNotSetAside();
        return;
    }
    if (state_.Mode == BenchMode::Vga) {
        state_.RunCount = RunCountText(request_.runsVga);
        const RendererChoice renderer = ChooseRenderer(request_.renderer, IsVista());
        state_.RendererTitle = renderer.title;
        state_.RendererSwitch = renderer.switchText;
        view_.ShowRenderer(renderer.boxIndex);
        const FilterOptions filters =
            BuildFilterOptions(request_.aaItem, request_.afItem, state_.RendererSwitch == "-DX10");
        state_.AaFlag = filters.AaFlag;
        state_.AaSamples = filters.AaSamples;
        state_.AaQuality = filters.AaQuality;
        state_.AfLevel = filters.AfLevel;
    } else {
        state_.RunCount = RunCountText(request_.runsCpu);
    }
    gameFiles_.DeleteDemoLog(DemoLogPath());  // a stale log of the chosen demo
    if (!WriteAutoexec()) {
        return;
    }
    // Only the demo's log is noted here, which a later run deletes anyway.
    gameFiles_.SaveNoted();
    RecordRunOptions();
    view_.ShowRunning("Benchmarking in progress");
    LaunchFrom(0);
}

void BenchmarkRun::SelectDemo() {
    auto choice = ChooseDemo(state_.Mode, request_.demoItem, request_.cpuDemoItem,
                             install_.ProgramFolder, request_.customDemoPath, request_.levelName);
    if (choice) {
        state_.DemoTitle = choice->DemoTitle;
        state_.DemoName = choice->DemoName;
        state_.LevelName = choice->LevelName;
        const std::string target = gameFiles_.Paths().DemoFile(choice->targetRelative);
        if (!platform_.files.FileExists(target)) {
            platform_.files.CopyFileNew(choice->sourcePath, target);
        }
    }
    gameFiles_.NoteDemoLog(DemoLogPath());
}

bool BenchmarkRun::WriteAutoexec() {
    const std::optional<std::vector<std::string>> customLines =
        request_.useCustomConfig ? request_.customConfigLines : std::nullopt;
    auto lines = AutoexecContent(state_.Mode, request_.markedQuality, request_.multiGpu,
                                 request_.boost, IsVista(), customLines);
    if (!lines) {
        return true;
    }
    const std::string text = JoinCrLf(*lines);
    if (!gameFiles_.WriteAutoexec(text)) {
        if (!gameFiles_.NotSetAside().empty()) {
            AbortNotSetAside();
            return false;
        }
        AbortRun("The game configuration could not be written to " + gameFiles_.Paths().Autoexec() +
                 ". Benchmark aborted!");
        return false;
    }
    TraceAutoexecText(trace_, state_.Mode, text);
    return true;
}

void BenchmarkRun::RecordRunOptions() {
    record_.system = CollectSystemFacts(platform_.system);
    record_.programVersion = request_.programVersion;
    RunFacts facts;
    facts.modeTitle = state_.ModeTitle;
    facts.demoTitle = state_.DemoTitle;
    facts.rendererTitle = state_.RendererTitle;
    facts.runCount = RunsFromText(state_.RunCount);
    facts.customConfigUsed = customConfigUsed_;
    record_.options = MakeResultOptions(request_, facts);
}

bool BenchmarkRun::WriteReport(const std::string& reportPath, bool chartImageSaved) {
    ReportPageExtras extras;
    extras.startTimeText = state_.StartedAt;
    if (chartImageSaved) {
        extras.chartImageName = ChartImageName(state_.Timestamp);
    }
    return platform_.files.WriteFileAtomic(reportPath, JoinCrLf(ReportPageLines(record_, extras)));
}

std::vector<std::string> BenchmarkRun::WriteResultFiles(const std::string& folder) {
    record_.resultId = NewResultId(platform_.random).value_or(std::string());
    record_.ended = platform_.clock.Now();
    std::vector<std::string> unwritten;
    const std::string json = folder + ResultJsonFileName(state_.Timestamp);
    if (!platform_.files.WriteFileAtomic(json, ResultJson(record_))) {
        unwritten.push_back(json);
    }
    const std::string csv = folder + ResultCsvFileName(state_.Timestamp);
    if (!platform_.files.WriteFileAtomic(csv, ResultCsv(record_))) {
        unwritten.push_back(csv);
    }
    return unwritten;
}

void BenchmarkRun::LaunchFrom(int position) {
    const bool customEligible =
        IsCustomEligible(request_.customSize, request_.customWidth, request_.customHeight);
    auto next = FirstSelectedFrom(position, request_.rows, customEligible);
    if (!next) {
        return;
    }
    if (*next == kCustomPosition) {
        LaunchResolution(MakeCustomEntry(request_.customWidth, request_.customHeight));
    } else {
        LaunchResolution(EntryAt(*next));
    }
}

void BenchmarkRun::LaunchResolution(const ResolutionEntry& entry) {
    state_.CurrentTag = entry.RunTag;
    state_.CurrentSize = entry.SizeText;
    state_.CurrentTitle = entry.ResultTitle;
    view_.ShowResolution(entry.StatusText);

    LaunchOptions options;
    options.binPath = gameFiles_.Paths().ExeFolder();
    options.screenshot = request_.screenshot;
    options.builtInDemo = request_.demoItem == 0;
    options.aaItem = request_.aaItem;
    options.afItem = request_.afItem;
    if (!demoLog_.NoteBeforeStart(DemoLogPath())) {
        state_.TotalCount = state_.DoneCount;
        AbortRun(DemoLogStart::UnusableMessage(DemoLogPath()));
        return;
    }
    state_.CommandLine = BuildCommandLine(state_, entry, options);
    TraceStartOptions(trace_, state_.CommandLine);
    view_.TraceChanged();
    gameRunning_ = true;
    try {
        platform_.processes.Start(state_.CommandLine, gameFiles_.Paths().ExeFolder(),
                                  [this](unsigned long exitCode) { cpTerminate(exitCode); });
    } catch (const ProcessStartError&) {
        // The files stay as the run set them; the next run, Exit or closing
        // the window puts them back (the journal tells what).
        gameRunning_ = false;
        view_.ShowMessage(kProgramError);
        view_.SetRunButtonEnabled(true);
        Ended(RunEnd::LaunchFailed);
    }
}

void BenchmarkRun::cpTerminate(unsigned long /*exitCode*/) {
    gameRunning_ = false;
    HandleGameExit();
    TellTraceUnlessGameStarts(view_, gameRunning_);
}

std::vector<std::string> BenchmarkRun::PutBackOnLeaving() {
    if (gameRunning_ || gameFiles_.RestoreGameFiles()) {
        return {};
    }
    return gameFiles_.LeftAside();
}

void BenchmarkRun::HandleGameExit() {
    gameEndedAt_ = platform_.clock.Ticks();
    if (platform_.os.IsRunningUnderWow64()) {
        // The 64-bit game may live on in a second process after the one we started.
        gameRunning_ = true;
        platform_.clock.ProcessMessages();
        while (platform_.processes.IsImageRunning("Crysis64.exe")) {
            platform_.clock.Sleep(5000);
            platform_.clock.ProcessMessages();
            // Still running at the last look: it ends after this at the earliest.
            gameEndedAt_ = platform_.clock.Ticks();
        }
        gameRunning_ = false;
    }
    ++state_.DoneCount;
    TraceProcessEnd(trace_, state_.CurrentTag, state_.TotalCount, state_.DoneCount);
    auto entry = EntryFor(state_.CurrentTag);
    if (!entry) {
        return;
    }
    // Only a graphics-card run that asked the game for a screenshot emptied its
    // folder first; any other ScreenShot0000.jpg there is the user's.
    const bool screenshots =
        late_.keepScreenshots && request_.screenshot && state_.Mode == BenchMode::Vga;
    if (!entry->Position) {
        if (screenshots) {
            MoveScreenshot(state_.CurrentTag);
        }
        CollectResults();
        return;
    }
    if (state_.DoneCount < state_.TotalCount) {
        CollectResults();
        // A result step that ended the run has put the user's folder back
        // already: a picture there now is the user's, not the run's.
        if (state_.DoneCount < state_.TotalCount) {
            if (screenshots) {
                MoveScreenshot(state_.CurrentTag);
            }
            if (stopRequested_) {
                state_.TotalCount = state_.DoneCount;
                AbortRun(kStopped, RunEnd::Stopped);
                return;
            }
            LaunchFrom(*entry->Position + 1);
        }
        return;
    }
    // The last screenshot moves before the finish puts the game's folder back.
    if (screenshots) {
        MoveScreenshot(state_.CurrentTag);
    }
    CollectResults();
}

void BenchmarkRun::CollectResults() {
    // Moving a window that is already where it belongs still costs the
    // system a move and a repaint between two games.
    if (!SameBounds(view_.NormalBounds(), savedBounds_)) {
        view_.SetNormalBounds(savedBounds_);
    }
    // The game's files get 2000 ms after its end to settle before its log is
    // read; the time since spent here (the look for a 64-bit game, the window
    // put back) is part of them, not added to the wait between two games.
    constexpr std::uint32_t kSettleMs = 2000;
    const std::uint32_t since = platform_.clock.Ticks() - gameEndedAt_;
    platform_.clock.Sleep(static_cast<int>(kSettleMs - std::min(since, kSettleMs)));

    CollectInput input;
    input.demoLogPath = DemoLogPath();
    input.logText = demoLog_.ReadAfterEnd(input.demoLogPath);
    input.runs = RunsFromText(state_.RunCount);
    input.decimalMark = platform_.locale.DecimalMark();
    CollectOutput output = ParseDemoResults(input, trace_);

    if (output.status != CollectStatus::Complete) {
        std::string message;
        if (output.status == CollectStatus::Malformed) {
            message = kMalformedLogMessage;
        } else {
            std::optional<std::string> gameLog;
            if (IsVista()) {
                gameLog = platform_.files.ReadFile(gameFiles_.Paths().GameLog());
            }
            message = AbortMessage(IsVista(), gameLog);
        }
        state_.TotalCount = state_.DoneCount;
        AbortRun(message);
        return;
    }
    record_.resolutions.push_back(MakeResolutionResult(state_.CurrentTag, request_.customWidth,
                                                       request_.customHeight, output.playedRuns));
    ResolutionOutcome outcome{state_.CurrentTag, state_.CurrentSize, state_.CurrentTitle,
                              output.chartScores, record_.resolutions.back().statistics};
    outcomes_.push_back(outcome);
    view_.ResolutionDone(outcome);
    gameFiles_.DeleteDemoLog(input.demoLogPath);
    if (state_.DoneCount == state_.TotalCount) {
        FinishRun();
    }
}

void BenchmarkRun::EndRunControls(RunEnd end) {
    view_.SetRunButtonEnabled(true);
    view_.HideProgress();
    Ended(end);
}

void BenchmarkRun::Ended(RunEnd end) {
    lastEnd_ = end;
    view_.RunEnded(end);
}

void BenchmarkRun::RequestStop() {
    stopRequested_ = gameRunning_ || state_.DoneCount < state_.TotalCount;
}

// A random name no file in the game's folder has: the run must start the game
// under it, not a file of the user's.
std::string BenchmarkRun::ChooseExeName() {
    if (!request_.randomExe) {
        return "Crysis.exe";
    }
    std::uint32_t seed = platform_.clock.Ticks();
    std::string name = MakeRandomName(6, seed) + ".exe";
    for (int tries = 0; tries < 100 && platform_.files.FileExists(request_.exeFolder + name);
         ++tries) {
        name = MakeRandomName(6, ++seed) + ".exe";
    }
    return name;
}

void BenchmarkRun::AbortNotSetAside() {
    AbortRun(gameFiles_.NotSetAside() + " could not be set aside. Benchmark aborted!");
}

void BenchmarkRun::AbortRun(const std::string& message, RunEnd end) {
    view_.ShowMessage(message);
    gameFiles_.RestoreGameFiles();
    EndRunControls(end);
    view_.TraceChanged();
}

void BenchmarkRun::FinishRun() {
    const std::string folder = request_.resultsFolder;
    bool imageSaved = true;
    const std::string imagePath = folder + ChartImageName(state_.Timestamp);
    const bool chartWanted = state_.TotalCount > 1;
    if (chartWanted) {
        FillChart(chart_, record_);
        imageSaved =
            ExportChartImage(chart_, state_.TotalCount, install_.ProgramFolder, folder,
                             state_.Timestamp, surfaces_, platform_.files, platform_.clock);
    }
    view_.ShowMessage(kSuccess);
    const std::string reportPath = folder + ReportFileName(state_.Timestamp);
    const bool reportSaved = WriteReport(reportPath, chartWanted && imageSaved);
    if (reportSaved) {
        state_.ReportPath = reportPath;
    }
    const std::vector<std::string> resultFilesUnwritten =
        reportSaved ? WriteResultFiles(folder) : std::vector<std::string>();
    // Every problem is kept for whoever reports the run's end; the message
    // line shows the first, as it always has.
    if (!reportSaved) {
        finishProblems_.push_back(
            "The benchmarking is successful, but the report could not be saved to " + reportPath);
    }
    if (!imageSaved) {
        finishProblems_.push_back(
            "The benchmarking is successful, but the chart image could not be saved to " +
            imagePath);
    }
    if (!resultFilesUnwritten.empty()) {
        finishProblems_.push_back(
            "The benchmarking is successful, but the result files could not be saved to " +
            JoinPaths(resultFilesUnwritten));
    }
    if (!finishProblems_.empty()) {
        view_.ShowMessage(finishProblems_.front());
    }
    if (!gameFiles_.RestoreGameFiles()) {
        finishProblems_.push_back(
            "The benchmarking is successful, but these game files could not be put "
            "back: " +
            JoinPaths(gameFiles_.LeftAside()));
        view_.ShowMessage(finishProblems_.back());
    }
    if (reportSaved && request_.openResults) {
        platform_.shell.Open(reportPath);
    }
    EndRunControls(RunEnd::Finished);
    if (request_.openResults && late_.keepScreenshots &&
        platform_.files.FolderExists(gameFiles_.Paths().ProgramScreenShots())) {
        platform_.shell.Open(gameFiles_.Paths().ProgramScreenShots());
    }
}

void BenchmarkRun::MoveScreenshot(const std::string& runTag) {
    const std::string source = gameFiles_.Paths().GameScreenshot();
    if (!platform_.files.FileExists(source)) {
        return;
    }
    auto entry = EntryFor(runTag);
    if (!entry) {
        return;
    }
    const ScreenshotMoment moment{entry->SizeText, late_.frameText, state_.DemoName, late_.note};
    const std::string stem =
        ScreenshotFileStem(gameFiles_.Paths().ProgramScreenShots(), moment.frameText,
                           state_.Timestamp, entry->ShotSuffix);
    if (!platform_.files.ShellMove(source, stem + ".jpg")) {
        return;
    }
    platform_.files.WriteFileAtomic(
        stem + ".txt",
        JoinCrLf(WriteScreenshotDescription(DescriptionOf(record_.options, moment))));
}

}  // namespace fw
