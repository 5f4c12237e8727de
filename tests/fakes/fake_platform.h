/*
 * Declares a fake for each platform service. Each fake keeps public fields that a test sets
 * beforehand and public lists that it reads afterwards. FakeRegistry holds the program's own keys
 * in one map and other programs' keys in a second, keyed by root and view. FakeProcessLauncher
 * keeps one termination callback, which Terminate delivers. FakeHost and FakeDialogs log events
 * and call optional hooks. FakePlatform owns one of each fake and builds the Platform bundle from
 * them.
 */
#pragma once
// Fakes of every platform service, bundled the way the program bundles the
// real ones. Nothing here sleeps or touches the machine.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_host.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_random_source.h"
#include "platform/platform.h"

namespace fw::testing {

class FakeRegistry : public Registry {
public:
    // operator[] creates an empty key, so KeyExists turns true and WriteString succeeds on it.
    void AddKey(const std::string& key) { keys_[key]; }
    void RemoveKey(const std::string& key) { keys_.erase(key); }
    // Creates the key when it is missing, and writes without calling beforeWrite and without
    // logging to writes.
    void Set(const std::string& key, const std::string& name, const std::string& value) {
        keys_[key][name] = value;
    }
    std::optional<std::string> Get(const std::string& key, const std::string& name) const;
    // This also uses operator[], so asking for a missing key's values creates that key empty and
    // makes KeyExists true.
    const std::map<std::string, std::string>& Values(const std::string& key) { return keys_[key]; }
    // Every write in order, as "name=value".
    std::vector<std::string> writes;
    // Called before every write; a test can throw from it, as a kill would.
    std::function<void(const std::string& nameValue)> beforeWrite;

    bool KeyExists(const std::string& key) override { return keys_.count(key) > 0; }
    // Writable whenever the key exists; no key is ever refused for writing.
    bool CanOpenForWrite(const std::string& key) override { return keys_.count(key) > 0; }
    bool HasValue(const std::string& key, const std::string& name) override;
    std::optional<std::string> ReadString(const std::string& key,
                                          const std::string& name) override {
        return Get(key, name);
    }
    bool WriteString(const std::string& key, const std::string& name,
                     const std::string& value) override;

    // Keys of other programs; the machine's 32-bit view is the map above.
    void SetIn(RegistryRoot root, RegistryView view, const std::string& key,
               const std::string& name, const std::string& value);
    std::optional<std::string> ReadStringIn(RegistryRoot root, RegistryView view,
                                            const std::string& key,
                                            const std::string& name) override;
    // Every read of another program's key, in order, as "root view key\name".
    std::vector<std::string> readsIn;

private:
    static std::string PlaceOf(RegistryRoot root, RegistryView view);

    // Key path, then value name, then value, for the main view.
    std::map<std::string, std::map<std::string, std::string>> keys_;
    std::map<std::string, std::map<std::string, std::string>> otherKeys_;  // place + key
};

class FakeOsInfo : public OsInfo {
public:
    int major = 6;
    // True by default, so the program is told it runs as a 32-bit process on 64-bit Windows.
    bool wow64 = true;
    // When set, IsRunningUnderWow64 throws Wow64QueryError instead of answering.
    bool wow64Fails = false;
    bool shift = false;
    bool online = false;
    std::string documents = "C:\\Users\\Ann\\Documents";
    // The fixture registers a file version under this exact path.
    std::string programPath = "C:\\Program Files\\Brimvale\\Framewright\\framewright.exe";
    std::map<std::string, std::string> versions;  // path -> FileVersion text

    int MajorVersion() override { return major; }
    bool IsRunningUnderWow64() override;
    std::string DocumentsFolder() override { return documents; }
    std::string FileVersion(const std::string& path) override;
    std::string ProgramPath() override { return programPath; }
    bool ShiftHeldAtStart() override { return shift; }
    bool IsOnline() override { return online; }
};

class FakeDisplayModes : public DisplayModes {
public:
    std::vector<DisplayMode> modes;
    // Gives nullopt for a negative or too-large index, so asking with n from 0 upward ends at the
    // first index past the last mode.
    std::optional<DisplayMode> ModeAt(int n) override {
        if (n < 0 || n >= static_cast<int>(modes.size())) {
            return std::nullopt;
        }
        return modes[n];
    }
};

class FakeDialogs : public Dialogs {
public:
    std::vector<TaskDialogRequest> taskDialogs;
    std::vector<std::string> confirms;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<std::string> folderDialogs;
    std::vector<std::string> errors;
    // Confirm answers no unless a test sets this.
    bool confirmAnswer = false;
    // Runs while a confirmation is open, as the user's other clicks would.
    std::function<void()> onConfirm;
    // Only counts when the request shows a verification check box.
    bool verificationAnswer = false;
    // Answers for OpenFile and BrowseFolder, used front first; an empty queue answers nullopt.
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<std::string>> folderAnswers;

    TaskDialogResult ShowTaskDialog(const TaskDialogRequest& request) override;
    bool Confirm(const std::string& title, const std::string& text) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder(const std::string& title) override;
    void ShowError(const std::string& title, const std::string& text) override {
        errors.push_back(title + ": " + text);
    }
};

class FakeClock : public Clock {
public:
    // The clock never advances by itself: Now returns this value until a test assigns another one,
    // and Ticks does the same with ticks.
    DateTime now{2008, 12, 9, 14, 30, 5};
    std::vector<int> sleeps;
    int messagePumps = 0;
    std::function<void()> onProcessMessages;
    DateTime Now() override { return now; }
    // Sleep only logs the requested milliseconds, so tests never wait.
    void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
    void ProcessMessages() override;
    std::string DateTimeText(const DateTime& when) override;
    std::uint32_t ticks = 12345;
    std::uint32_t Ticks() override { return ticks; }
};

class FakeLocale : public Locale {
public:
    char decimal = '.';
    char thousands = ',';
    char DecimalMark() override { return decimal; }
    char ThousandsMark() override { return thousands; }
};

class FakeShell : public Shell {
public:
    std::vector<std::string> opened;
    // Logs every target and always reports success.
    bool Open(const std::string& target) override {
        opened.push_back(target);
        return true;
    }
};

class FakeProcessLauncher : public ProcessLauncher {
public:
    struct Started {
        std::string commandLine;
        std::string folder;
    };
    std::vector<Started> started;
    // The running game's termination callback; while it is set, a further Start throws.
    std::function<void(unsigned long)> pending;
    // Called with each command line before the game starts; may throw
    // ProcessStartError as the system does for a missing executable.
    std::function<void(const std::string&)> onStart;
    bool failStart = false;
    // Images reported running, and how many more looks each stays.
    std::map<std::string, int> runningLooks;

    void Start(const std::string& commandLine, const std::string& currentFolder,
               std::function<void(unsigned long)> onTerminate) override;
    bool IsImageRunning(const std::string& imageName) override;
    // Ends the running game: delivers its one termination event.
    void Terminate(unsigned long exitCode = 0);
};

class StubSystemSources : public SystemSources {
public:
    std::string productName = "Microsoft Windows 7 Professional";
    // 4294967296 bytes is 4 GiB, and adapterMemory's 536870912 is 512 MiB.
    std::uint64_t memory = 4294967296ULL;
    std::string brand = "Intel(R) Core(TM)2 Duo CPU     E8400  @ 3.00GHz";
    int mhz = 3000;
    std::string adapter = "NVIDIA GeForce 8800 GT";
    std::uint32_t adapterMemory = 536870912U;
    std::string driverVersion = "6.14.11.6921";
    int productNameReads = 0;  // the first of the facts a run gathers
    std::string ProductName() override {
        ++productNameReads;
        return productName;
    }
    std::uint64_t TotalPhysicalMemory() override { return memory; }
    std::string CpuBrand() override { return brand; }
    int CpuMegahertz() override { return mhz; }
    std::string AdapterName() override { return adapter; }
    std::uint32_t AdapterMemory() override { return adapterMemory; }
    std::string AdapterDriverVersion() override { return driverVersion; }
    // The cursor change is ignored here; FakeSystemSources records it instead.
    void SetBusyCursor(bool) override {}
};

class FakeHost : public MainWindowHost {
public:
    std::vector<std::string> events;
    // The starting normal bounds; SetNormalBounds replaces them and logs "bounds".
    WindowBounds bounds{553, 473, 100, 80};
    std::function<void()> onShowPicker;
    std::function<void()> onPrepare;
    void ShowSplash() override { events.push_back("splash shown"); }
    // Logs "window built" before running onPrepare, so the hook sees that entry already in events.
    void PrepareWhileSplashShows() override {
        events.push_back("window built");
        if (onPrepare) {
            onPrepare();
        }
    }
    void HideSplash() override { events.push_back("splash closed"); }
    void Minimize() override { events.push_back("minimize"); }
    void EndProgram() override { events.push_back("end"); }
    void BeginWindowDrag() override { events.push_back("drag"); }
    void ShowPickerModal() override;
    // Called at each repaint: a test sees the window as the user would then.
    std::function<void()> onRepaint;
    void Repaint() override {
        events.push_back("repaint");
        if (onRepaint) {
            onRepaint();
        }
    }
    WindowBounds NormalBounds() override { return bounds; }
    void SetNormalBounds(const WindowBounds& b) override {
        bounds = b;
        events.push_back("bounds");
    }
    void ShowNews() override { events.push_back("news"); }
};

// Owns one fake of each service; a test configures the members, then hands the result of Bundle to
// the code under test.
struct FakePlatform {
    FakeRegistry registry;
    FakeFileSystem files;
    FakeOsInfo os;
    FakeDisplayModes displayModes;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeLocale locale;
    FakeShell shell;
    FakeProcessLauncher processes;
    StubSystemSources system;
    FakeRandomSource random;
    // Each member goes to its service's place in Platform: registry, files, os, display modes,
    // dialogs, clock, locale, shell, processes, system sources and random.
    Platform Bundle() {
        return Platform{registry, files, os,        displayModes, dialogs, clock,
                        locale,   shell, processes, system,       random};
    }
};

}  // namespace fw::testing
