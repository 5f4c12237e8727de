/*
 * Implements the recording fakes declared in fake_platform.h. Each call is logged in a public list
 * that a test reads afterwards, and optional hooks let a test act at the moment a dialog, write,
 * start or picker happens. Queued dialog answers are consumed front first. The process launcher
 * holds at most one pending termination callback until Terminate delivers it.
 */
#include "fakes/fake_platform.h"

#include <cstdio>
#include <stdexcept>

namespace fw::testing {

std::optional<std::string> FakeRegistry::Get(const std::string& key,
                                             const std::string& name) const {
    auto k = keys_.find(key);
    if (k == keys_.end()) {
        return std::nullopt;
    }
    auto v = k->second.find(name);
    if (v == k->second.end()) {
        return std::nullopt;
    }
    return v->second;
}

bool FakeRegistry::HasValue(const std::string& key, const std::string& name) {
    return Get(key, name).has_value();
}

bool FakeRegistry::WriteString(const std::string& key, const std::string& name,
                               const std::string& value) {
    // A write to a key that was never added fails before the hook runs and is not recorded; Set,
    // unlike this, creates the key.
    auto k = keys_.find(key);
    if (k == keys_.end()) {
        return false;
    }
    // The hook runs before the value changes, so a throw from it leaves the old value and no entry
    // in writes, as a kill before the write would.
    if (beforeWrite) {
        beforeWrite(name + "=" + value);
    }
    k->second[name] = value;
    writes.push_back(name + "=" + value);
    return true;
}

std::string FakeRegistry::PlaceOf(RegistryRoot root, RegistryView view) {
    // Gives the place prefix: CurrentUser with Bits64 gives "HKCU64 ", and the trailing space
    // separates it from the key.
    return std::string(root == RegistryRoot::CurrentUser ? "HKCU" : "HKLM") +
           (view == RegistryView::Bits64 ? "64 " : "32 ");
}

void FakeRegistry::SetIn(RegistryRoot root, RegistryView view, const std::string& key,
                         const std::string& name, const std::string& value) {
    // The machine's 32-bit view shares the main map, so values set here are also seen by Get and
    // ReadString.
    if (root == RegistryRoot::LocalMachine && view == RegistryView::Bits32) {
        Set(key, name, value);
        return;
    }
    otherKeys_[PlaceOf(root, view) + key][name] = value;
}

std::optional<std::string> FakeRegistry::ReadStringIn(RegistryRoot root, RegistryView view,
                                                      const std::string& key,
                                                      const std::string& name) {
    // Every read is logged, including the ones answered from the main map.
    readsIn.push_back(PlaceOf(root, view) + key + "\\" + name);
    if (root == RegistryRoot::LocalMachine && view == RegistryView::Bits32) {
        return Get(key, name);
    }
    auto k = otherKeys_.find(PlaceOf(root, view) + key);
    if (k == otherKeys_.end()) {
        return std::nullopt;
    }
    auto v = k->second.find(name);
    if (v == k->second.end()) {
        return std::nullopt;
    }
    return v->second;
}

bool FakeOsInfo::IsRunningUnderWow64() {
    if (wow64Fails) {
        throw Wow64QueryError();
    }
    return wow64;
}

std::string FakeOsInfo::FileVersion(const std::string& path) {
    auto it = versions.find(path);
    // A path with no version set gives this fixed text rather than an empty string.
    return it == versions.end() ? "Value Not Available" : it->second;
}

TaskDialogResult FakeDialogs::ShowTaskDialog(const TaskDialogRequest& request) {
    taskDialogs.push_back(request);
    TaskDialogResult result;
    // The check box is reported ticked only when the request showed one and the test set
    // verificationAnswer.
    result.verificationChecked = !request.verificationText.empty() && verificationAnswer;
    return result;
}

bool FakeDialogs::Confirm(const std::string& title, const std::string& text) {
    confirms.push_back(title + ": " + text);
    // The hook runs while the confirmation is still open, before its answer is returned.
    if (onConfirm) {
        onConfirm();
    }
    return confirmAnswer;
}

std::optional<std::string> FakeDialogs::OpenFile(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    // An empty queue acts like a cancelled dialog; a queued nullopt does the same but uses up one
    // entry.
    if (fileAnswers.empty()) {
        return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeDialogs::BrowseFolder(const std::string& title) {
    folderDialogs.push_back(title);
    if (folderAnswers.empty()) {
        return std::nullopt;
    }
    auto answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

void FakeClock::ProcessMessages() {
    ++messagePumps;
    if (onProcessMessages) {
        onProcessMessages();
    }
}

std::string FakeClock::DateTimeText(const DateTime& when) {
    char text[64];
    // Day and month get two digits, year four and hour none, so hour 7, minute 5, second 0 give
    // "7:05:00".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %d:%02d:%02d", when.day, when.month, when.year,
                  when.hour, when.minute, when.second);
    return text;
}

void FakeProcessLauncher::Start(const std::string& commandLine, const std::string& currentFolder,
                                std::function<void(unsigned long)> onTerminate) {
    // A failing start throws before the hook runs and leaves started unchanged.
    if (failStart) {
        throw ProcessStartError("The system cannot find the file specified.", 2);
    }
    if (onStart) {
        onStart(commandLine);
    }
    // This check comes after onStart, so the hook still sees a second command line before the
    // logic_error. Started grows only when every check passes.
    if (pending) {
        throw std::logic_error("a second game started while one runs");
    }
    started.push_back({commandLine, currentFolder});
    pending = std::move(onTerminate);
}

bool FakeProcessLauncher::IsImageRunning(const std::string& imageName) {
    auto it = runningLooks.find(imageName);
    // Each true answer uses up one look: a count of 2 answers true, true, and then false from then
    // on.
    if (it == runningLooks.end() || it->second <= 0) {
        return false;
    }
    --it->second;
    return true;
}

void FakeProcessLauncher::Terminate(unsigned long exitCode) {
    // The callback is taken out before it runs, so it may start the next game without tripping the
    // one-game check. A second Terminate does nothing.
    auto callback = std::move(pending);
    pending = nullptr;
    if (callback) {
        callback(exitCode);
    }
}

void FakeHost::ShowPickerModal() {
    // The event is logged before the hook runs, so the hook already finds "picker" in events.
    events.push_back("picker");
    if (onShowPicker) {
        onShowPicker();
    }
}

}  // namespace fw::testing
