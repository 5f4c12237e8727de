// Program entry: the services of the platform, the main window and its model,
// the display mode picker, then the message loop until the main window closes.
#include <windows.h>

#include <objbase.h>

#include <chrono>
#include <optional>

#include "app/auto_share.h"
#include "app/command_args.h"
#include "app/compare_command.h"
#include "app/form_compare.h"
#include "app/form_main.h"
#include "app/form_picker.h"
#include "app/form_share.h"
#include "app/outbox_share_service.h"
#include "app/run_controller.h"
#include "app/share_command.h"
#include "app/unattended_dialogs.h"
#include "app/unattended_log.h"
#include "app/unattended_session.h"
#include "app/win32/background_job.h"
#include "app/win32/console_output.h"
#include "app/win32/kit/error_report.h"
#include "app/win32/look/theme.h"
#include "app/win32/program_arguments.h"
#include "app/win32/single_instance.h"
#include "app/win32/windows/compare_window.h"
#include "app/win32/windows/main_window.h"
#include "app/win32/windows/picker_window.h"
#include "app/win32/windows/share_window.h"
#include "platform/display_modes_read_ahead.h"
#include "platform/platform.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/com.h"
#include "platform/win32/dialogs_win32.h"
#include "platform/win32/display_modes_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/http_poster_win32.h"
#include "platform/win32/locale_win32.h"
#include "platform/win32/os_info_win32.h"
#include "platform/win32/process_launcher_win32.h"
#include "platform/win32/random_source_win32.h"
#include "platform/win32/registry_win32.h"
#include "platform/win32/secret_protector_win32.h"
#include "platform/win32/shell_win32.h"
#include "platform/win32/system_sources_win32.h"
#include "platform/win32/ui_dispatcher.h"
#include "update/win32/updater_win32.h"

namespace fw::win32 {

namespace {

int RunMessageLoop(HWND mainWindow) {
    MSG message{};
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(message.wParam);
        }
        if (got == -1) {
            return 1;
        }
        // Tab and the arrow keys move between the window's controls.
        if (mainWindow != nullptr && ::IsWindow(mainWindow) &&
            ::IsDialogMessageW(mainWindow, &message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

std::string ProgramFolder(OsInfo& os) {
    const std::string path = os.ProgramPath();
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int RunProgram(Win32OsInfo& os, bool debugMode, int showCommand, const CommandArgs& args) {
    const bool unattended = args.action != LaunchAction::Window;
    // COM for as long as the program runs: the folder dialog needs it.
    const ComApartment com;
    // The news window's link strip is a link control, registered only when asked for.
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    ::InitCommonControlsEx(&controls);

    Win32Registry registry;
    Win32FileSystem files;
    // The start-up's list of display modes is read while the splash shows.
    Win32DisplayModes screenModes;
    ReadAheadDisplayModes displayModes(screenModes);
    Win32Dialogs dialogs;
    Win32Clock clock;
    Win32Locale locale;
    Win32Shell shell;
    UiDispatcher dispatcher;
    dispatcher.SetErrorReporter([](const std::string& message) {
        ReportUnexpectedError("finishing work that ran in the background", message);
    });
    Win32ProcessLauncher processes(dispatcher);
    Win32SystemSources system;
    Win32RandomSource random;
    // Unattended, nobody answers a dialog: each becomes a line of the log.
    std::optional<ConsoleOutput> console;
    UnattendedLog log(files, clock, ProgramFolder(os) + kUnattendedLogName);
    UnattendedDialogs quietDialogs([&log](const std::string& line) { log.Add(line); });
    if (unattended) {
        console.emplace();
    }
    Dialogs& formDialogs = unattended ? static_cast<Dialogs&>(quietDialogs) : dialogs;
    Platform platform{registry, files, os,        displayModes, formDialogs, clock,
                      locale,   shell, processes, system,       random};

    const Theme theme(Theme::ScreenDpi());
    MainWindow::RegisterClass();

    // The forms outlive their windows, whose views unhook from them on the way out.
    std::optional<TForm1> form;
    std::optional<TForm3> pickerForm;
    MainWindow window(theme);
    std::optional<PickerWindow> picker;

    form.emplace(platform, window, debugMode);
    form->NoSplash = args.noSplash;

    // A plan's shared results go out through these; they outlive the session,
    // whose sending thread is joined when it goes.
    DpapiSecretProtector protector;
    WinHttpPoster poster{std::stop_token()};
    int unattendedExit = 0;
    std::optional<UnattendedSession> session;
    if (unattended) {
        UnattendedOutput output;
        output.console = [&console](const std::string& line) { console->WriteLine(line); };
        output.log = [&log](const std::string& line) { log.Add(line); };
        output.end = [&unattendedExit, &window](ExitCode code) {
            unattendedExit = static_cast<int>(code);
            window.EndProgram();
        };
        output.post = [&dispatcher](std::function<void()> work) {
            dispatcher.Post(std::move(work));
        };
        output.protector = &protector;
        output.poster = &poster;
        session.emplace(args, *form, std::move(output));
    }

    // The benchmark run and the game-file repair plug into the window before
    // its creation runs the start-up steps that may call them.
    GdiSurfaceFactory surfaces;
    RunController run(*form, surfaces, session ? &session->View() : nullptr);

    UpdaterEvents updateEvents;
    updateEvents.NoUpdateAvailable = [&] { form->UpdaterNoUpdateAvailable(); };
    updateEvents.HostUnreachable = [&] { form->UpdaterHostUnreachable(); };
    updateEvents.LaterUpgrade = [&] { form->UpdaterLaterUpgrade(); };
    updateEvents.Aborted = [&] { form->UpdaterAborted(); };
    UpdaterWin32Options updateOptions;
    updateOptions.owner = [&window] { return window.hwnd(); };
    updateOptions.installerStarted = [&] { form->UpdaterInstallerStarted(); };
    UpdaterWin32 updater(dispatcher, updateEvents, updateOptions);
    form->seams.SetUpdaterVersion = [&](const std::string& version) {
        updater.SetInstalledVersion(version);
    };
    if (!unattended) {
        // An unattended start looks for no update: nobody would answer it.
        form->seams.StartUpdateCheck = [&] {
            updater.SetDirectConnection();
            updater.StartCheck();
        };
    }

    window.Create(*form, locale);
    dialogs.SetOwner(window.hwnd());
    window.AlsoWhileSplashShows([&displayModes] { displayModes.ReadAhead(); });
    window.RunFormCreate();
    // A start-up that ended early did not list the modes: later lists are the display's own.
    displayModes.DropReadAhead();

    // The Debug item and the Debug page's tab only for a start with Shift held.
    form->DebugItem.SetVisible(form->DebugMode);

    pickerForm.emplace(*form, displayModes);
    picker.emplace(theme, *pickerForm);
    picker->MakeWhenOpened(window.hwnd());
    window.AttachPicker(*picker);

    // Stop ends the run after its game and leaves a plan to go on later.
    form->StopButton.SetVisible(session.has_value());
    form->StopButton.OnClick = [&] {
        if (session) {
            form->StopButton.SetEnabled(false);
            session->RequestStop();
        }
    };

    // "Compare results...": its form outlives its window, as the picker's does.
    CompareForm compareForm(platform, surfaces, [&form] { return form->ResultsFolder(); });
    CompareWindow::RegisterClass();
    CompareWindow compare(theme, compareForm);
    compare.MakeWhenOpened(window.hwnd());
    form->seams.ShowCompareResults = [&compare] { compare.ShowModal(); };

    // "Share results...": the sharing settings and uploads of chosen results,
    // sent beside the window's thread; leaving stops a request under way.
    ShareSettings shareSettings(form->Store, protector);
    std::stop_source shareStop;
    WinHttpPoster sharePoster(shareStop.get_token());
    OutboxShareService shareService(
        shareSettings, files, sharePoster, [&form] { return form->ResultsFolder(); },
        [&form](const std::string& line) {
            form->Trace.Add(line);
            form->DebugMemo.SetLines(form->Trace.Lines());
        });
    BackgroundJob shareJob(shareStop);
    BesideTheWindow beside{
        [&shareJob](std::function<void()> work) { shareJob.Start(std::move(work)); },
        [&dispatcher](std::function<void()> work) { dispatcher.Post(std::move(work)); }};
    ShareForm shareForm(
        platform, shareService, [&form] { return form->ResultsFolder(); }, beside);
    ShareWindow::RegisterClass();
    ShareWindow share(theme, shareForm);
    share.MakeWhenOpened(window.hwnd());
    form->seams.ShowShareResults = [&share] { share.ShowModal(); };

    // "Upload every result after the run": a finished run's result waits in
    // the outbox, which goes out after each run and once the window is up,
    // on a thread of its own. Its job is joined (a request under way stopped)
    // before the engine it reports to goes.
    std::optional<AutoShare> autoShare;
    std::stop_source autoShareStop;
    WinHttpPoster autoSharePoster(autoShareStop.get_token());
    BackgroundJob autoShareJob(autoShareStop);
    if (!unattended) {
        AutoShareServices autoServices;
        autoServices.resultsFolder = [&form] { return form->ResultsFolder(); };
        autoServices.trace = [&form](const std::string& line) {
            form->Trace.Add(line);
            form->DebugMemo.SetLines(form->Trace.Lines());
        };
        autoServices.status = [&form](const std::string& line) {
            form->MessageLabel.SetCaption(StatusLineWith(form->MessageLabel.Caption(), line));
        };
        autoServices.tellUser = [&form](const std::string& line) { form->ShowWarning(line); };
        autoServices.now = [] {
            return static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
        };
        autoServices.beside = {
            [&autoShareJob](std::function<void()> work) { autoShareJob.Start(std::move(work)); },
            [&dispatcher](std::function<void()> work) { dispatcher.Post(std::move(work)); }};
        autoShare.emplace(shareSettings, files, autoSharePoster, std::move(autoServices));
        run.WindowView().OnRunEnded = [&autoShare, &run](RunEnd end) {
            autoShare->AfterRun(end == RunEnd::Finished, run.Run().State().ReportPath);
        };
    }

    window.Show(showCommand);
    if (session) {
        // The run starts from the message loop, with the window on screen.
        dispatcher.Post([&] { session->Begin(run.Run()); });
        RunMessageLoop(window.hwnd());
        return unattendedExit;
    }
    // The online check and the news window come once the window is painted
    // and its message loop runs: the user can reach the window before them.
    dispatcher.Post([&] {
        GuardedCall(
            "showing the main window",
            [&] {
                form->FormShow();
                return true;
            },
            false);
    });
    // What waits in the outbox goes once the window is usable, after the rest
    // of the start.
    dispatcher.Post([&autoShare] { autoShare->SendWaiting(); });
    return RunMessageLoop(window.hwnd());
}

// /? and a command line that cannot be understood: the text goes to the
// console the program was started from.
int TellUsage(const CommandArgsResult& parsed) {
    ConsoleOutput console;
    if (!parsed.args) {
        console.WriteLine(parsed.error);
        console.WriteLine("");
    }
    console.Write(UsageText());
    return static_cast<int>(parsed.exitCode);
}

// /compare: no window and no game, so no single-instance guard either; it
// only adds new files to the results folder.
int CompareFromCommandLine(Win32OsInfo& os, const CommandArgs& args) {
    ConsoleOutput console;
    Win32Registry registry;
    Win32FileSystem files;
    Win32Clock clock;
    Win32Locale locale;
    GdiSurfaceFactory surfaces;
    std::vector<std::string> paths;
    for (const std::string& file : args.compareFiles) {
        paths.push_back(FullPath(file));
    }
    CompareCommandServices services{registry, files, os, clock, locale, surfaces};
    try {
        const CompareCommandOutcome outcome = RunCompareCommand(paths, services);
        for (const std::string& line : outcome.lines) {
            console.WriteLine(line);
        }
        return static_cast<int>(outcome.exitCode);
    } catch (...) {
        // Nobody may be there to close a dialog: the console says what went wrong.
        console.WriteLine("The comparison failed: " + CurrentExceptionText());
        return static_cast<int>(ExitCode::FilesNotSaved);
    }
}

// /share-with and /upload: no window and no game, so no single-instance
// guard either; an upload beside a running window is safe, as the hub keeps
// every result once.
int ShareFromCommandLine(Win32OsInfo& os, const CommandArgs& args) {
    ConsoleOutput console;
    Win32Registry registry;
    Win32FileSystem files;
    DpapiSecretProtector protector;
    WinHttpPoster poster{std::stop_token()};
    ShareCommandServices services{registry, files, os, protector, poster};
    try {
        const ShareCommandOutcome outcome = args.action == LaunchAction::ShareWith
                                                ? RunShareWithCommand(args, services)
                                                : RunUploadCommand(services);
        for (const std::string& line : outcome.lines) {
            console.WriteLine(line);
        }
        return static_cast<int>(outcome.exitCode);
    } catch (...) {
        console.WriteLine("Sharing failed: " + CurrentExceptionText());
        return static_cast<int>(ExitCode::FilesNotSaved);
    }
}

}  // namespace

}  // namespace fw::win32

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    // The Shift key is read before anything else: it decides the Debug page.
    fw::win32::Win32OsInfo os;
    const bool debugMode = os.ShiftHeldAtStart();
    const fw::CommandArgsResult parsed = fw::ParseCommandArgs(fw::win32::ProgramArguments());
    if (!parsed.args || parsed.args->action == fw::LaunchAction::Usage) {
        return fw::win32::TellUsage(parsed);
    }
    fw::CommandArgs args = *parsed.args;
    if (args.action == fw::LaunchAction::Compare) {
        return fw::win32::CompareFromCommandLine(os, args);
    }
    if (args.action == fw::LaunchAction::ShareWith || args.action == fw::LaunchAction::Upload) {
        return fw::win32::ShareFromCommandLine(os, args);
    }
    if (args.action == fw::LaunchAction::Plan) {
        args.planPath = fw::win32::FullPath(args.planPath);
    }
    // A second copy shows nothing: the running one comes to the front. An
    // unattended one only says that it cannot run.
    fw::win32::SingleInstance instance(fw::win32::kInstanceName);
    if (!instance.IsFirst()) {
        if (args.action != fw::LaunchAction::Window) {
            fw::win32::ConsoleOutput().WriteLine("Another Framewright is running.");
            return static_cast<int>(fw::ExitCode::AlreadyRunning);
        }
        fw::win32::HandOverToRunningCopy(fw::win32::kMainWindowClass, L"Framewright",
                                         ::GetCommandLineW(), 10000);
        return 0;
    }
    try {
        return fw::win32::RunProgram(os, debugMode, showCommand, args);
    } catch (...) {
        fw::win32::ReportUnexpectedError("starting Framewright", fw::win32::CurrentExceptionText());
        return 1;
    }
}
