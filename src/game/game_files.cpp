#include "game/game_files.h"

#include <string_view>

#include "common/text.h"

namespace fw {

namespace {

constexpr const char* kLeftoverAutoexecQuestion =
    "Maybe the last time an error occured. The program restored the original settings, but found "
    "an autoexec.cfg file in your Crysis folder. If it's not yours, please delete it. Do you wish "
    "to delete the autoexec.cfg file?";

// The trace's sections of setting the game's files aside and putting them back.
constexpr std::string_view kRenameAutoexecTitle = "Rename Exist Autoexec.cfg";
constexpr std::string_view kRenameGameExeTitle = "Rename crysis.exe";
constexpr std::string_view kRandomNamePrefix = "RandomName: ";
constexpr std::string_view kRestoreGameExeTitle = "Rename Random exe";

// The order the demo configuration files come back in.
constexpr const char* kDemoConfigPutBackOrder[] = {"benchmark_gpu", "benchmark_cpuice",
                                                   "benchmark_cpuisland", "coredemo"};

// "name.jpg" -> "name (2).jpg", the first name not yet taken in the folder.
std::string FreeName(FileSystem& files, const std::string& folder, const std::string& name) {
    const auto dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    for (int n = 2;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + ext;
        if (!files.FileExists(folder + candidate)) {
            return candidate;
        }
    }
}

// A name the run gives the executable: six of a-z and 0-9, then ".exe".
bool IsRandomExeName(const std::string& name) {
    if (name.size() != 10 || name.compare(6, 4, ".exe") != 0) {
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        const char c = name[static_cast<std::size_t>(i)];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// A folder path without its trailing backslash, as a rename names it.
std::string WithoutSlash(std::string path) {
    if (!path.empty() && path.back() == '\\') {
        path.pop_back();
    }
    return path;
}

}  // namespace

// --- the journal ---

bool GameFiles::RunPending() {
    return files_.FileExists(paths_.Journal());
}

void GameFiles::SaveJournal() {
    files_.WriteFileAtomic(paths_.Journal(), EncodeRunJournal(journal_));
}

void GameFiles::LoadJournal() {
    if (auto text = files_.ReadFile(paths_.Journal())) {
        journal_ = DecodeRunJournal(*text);
    }
    // A damaged journal must not send the put-back elsewhere: only a name the
    // run gives the executable is renamed back, and only a log in the game's
    // levels folder is deleted.
    if (!IsRandomExeName(journal_.exeName) || journal_.exeFolder.empty() ||
        journal_.exeFolder.back() != '\\') {
        journal_.exeName.clear();
        journal_.exeFolder.clear();
    }
    const std::string levels = ToLowerAscii(paths_.DemoFile(""));
    const std::string log = ToLowerAscii(journal_.demoLogPath);
    if (log.rfind(levels, 0) != 0 || log.size() < 4 ||
        log.compare(log.size() - 4, 4, ".log") != 0 || log.find("..") != std::string::npos) {
        journal_.demoLogPath.clear();
    }
}

bool GameFiles::BeginRun() {
    journal_ = RunJournal();
    if (!files_.WriteFileAtomic(paths_.Journal(), EncodeRunJournal(journal_))) {
        return false;
    }
    store_.Save(setting::kRunLeftFilesChanged, "1");
    return true;
}

// The mark goes first: a start that finds the journal without the mark still
// repairs, while the mark without the journal would make it ask the user.
void GameFiles::CloseJournal() {
    store_.Save(setting::kRunLeftFilesChanged, "0");
    journal_ = RunJournal();
    files_.RemoveFile(paths_.Journal());
}

void GameFiles::NoteDemoLog(const std::string& path) {
    journal_.demoLogPath = path;
    SaveJournal();
}

bool GameFiles::AutoexecIsOurs() {
    if (journal_.autoexecText.empty() || !journal_.complete) {
        return false;
    }
    auto current = files_.ReadFile(paths_.Autoexec());
    return current && *current == journal_.autoexecText;
}

// --- setting aside ---

bool GameFiles::WriteGameConfig(const std::string& text) {
    const std::string gameCfg = paths_.GameConfig();
    if (!files_.FileExists(gameCfg)) {
        return true;
    }
    files_.Rename(gameCfg, paths_.GameConfigAside());
    return files_.WriteFileAtomic(gameCfg, text);
}

void GameFiles::PutBackLeftoverCVarGroups() {
    if (!files_.FolderExists(paths_.CVarGroupsAside())) {
        return;
    }
    if (files_.FolderExists(paths_.CVarGroups())) {
        files_.ShellDeleteFolder(paths_.CVarGroups());
    }
    files_.Rename(WithoutSlash(paths_.CVarGroupsAside()), paths_.CVarGroups());
}

// The user's folder comes back under its own name. Whatever the working folder
// still holds is moved into it first, so that no picture is lost — also none
// taken after an interrupted run.
void GameFiles::PutBackScreenshotFolder(bool runShots) {
    const std::string old = paths_.UserScreenShotsAside();
    const std::string current = paths_.UserScreenShots();
    if (!files_.FolderExists(old)) {
        return;
    }
    if (files_.FolderExists(current)) {
        const std::string keep = runShots ? paths_.ProgramScreenShots() : old;
        for (const auto& name : files_.ListFiles(current)) {
            std::string target =
                files_.FileExists(keep + name) ? FreeName(files_, keep, name) : name;
            files_.ShellMove(current + name, keep + target);
        }
        if (files_.ListFiles(current).empty()) {
            files_.ShellDeleteFolder(current);
        }
    }
    files_.Rename(WithoutSlash(old), WithoutSlash(current));
}

void GameFiles::PrepareScreenshotFolder() {
    // A folder left aside by an interrupted run goes back first, merged, so the
    // run can set the user's pictures aside again.
    PutBackScreenshotFolder(false);
    const std::string current = paths_.UserScreenShots();
    if (files_.FolderExists(current) &&
        files_.Rename(WithoutSlash(current), WithoutSlash(paths_.UserScreenShotsAside()))) {
        files_.CreateFolders(current);
        journal_.screenshotsSetAside = true;
        SaveJournal();
    }
}

void GameFiles::BackUpGameFiles() {
    const std::string autoexec = paths_.Autoexec();
    if (files_.FileExists(autoexec)) {
        files_.ShellMove(autoexec, paths_.AutoexecAside());
        trace_.Head(kRenameAutoexecTitle);
    }
    // Without a folder of the program's own the game keeps its own groups.
    if (files_.FolderExists(paths_.ProgramCVarGroups())) {
        if (files_.FolderExists(paths_.CVarGroups())) {
            files_.Rename(paths_.CVarGroups(), paths_.CVarGroupsAside());
        }
        files_.ShellCopyFolder(WithoutSlash(paths_.ProgramCVarGroups()),
                               WithoutSlash(paths_.ConfigFolder()));
    }
    for (const char* name : kDemoConfigNames) {
        const std::string file = paths_.DemoConfig(name);
        if (files_.FileExists(file)) {
            files_.Rename(file, paths_.DemoConfigAside(name));
        }
    }
}

void GameFiles::RenameGameExe(const std::string& exeFolder, const std::string& exeName) {
    const std::string source = exeFolder + "Crysis.exe";
    if (!files_.FileExists(source)) {
        return;
    }
    trace_.Head(kRenameGameExeTitle);
    trace_.Add(std::string(kRandomNamePrefix) + exeName);
    journal_.exeName = exeName;
    journal_.exeFolder = exeFolder;
    SaveJournal();
    files_.ShellMove(source, exeFolder + exeName);
}

bool GameFiles::WriteAutoexec(const std::string& text) {
    journal_.autoexecText = text;
    SaveJournal();
    return files_.WriteFileAtomic(paths_.Autoexec(), text);
}

void GameFiles::DeleteDemoLog(const std::string& path) {
    if (!path.empty() && files_.FileExists(path)) {
        files_.RemoveFile(path);
    }
}

// --- putting back ---

void GameFiles::PutBackAutoexec() {
    const std::string autoexec = paths_.Autoexec();
    const std::string old = paths_.AutoexecAside();
    if (files_.FileExists(old)) {
        if (files_.FileExists(autoexec)) {
            files_.RemoveFile(autoexec);
        }
        clock_.Sleep(250);
        files_.ShellMove(old, autoexec);
    } else if (files_.FileExists(autoexec) && AutoexecIsOurs()) {
        // Only the file the run wrote goes; a user's own autoexec.cfg stays.
        files_.RemoveFile(autoexec);
    }
}

void GameFiles::PutBackDemoConfigs() {
    for (const char* name : kDemoConfigPutBackOrder) {
        const std::string old = paths_.DemoConfigAside(name);
        if (files_.FileExists(old)) {
            files_.Rename(old, paths_.DemoConfig(name));
        }
    }
}

// The game names the file "Game.cfg" when it writes it; both spellings are one file.
void GameFiles::PutBackGameConfig() {
    const std::string aside = paths_.GameConfigAside();
    if (files_.FileExists(aside)) {
        const std::string gameCfg = paths_.GameConfig();
        if (files_.FileExists(gameCfg)) {
            files_.RemoveFile(gameCfg);
        }
        files_.Rename(aside, gameCfg);
    }
}

void GameFiles::RestoreGameExe() {
    if (journal_.exeName.empty()) {
        return;
    }
    const std::string renamed = journal_.exeFolder + journal_.exeName;
    if (files_.FileExists(renamed)) {
        files_.ShellMove(renamed, journal_.exeFolder + "Crysis.exe");
        trace_.Head(kRestoreGameExeTitle);
    }
}

std::vector<std::string> GameFiles::LeftAside() {
    std::vector<std::string> left;
    auto fileLeft = [&](const std::string& path) {
        if (files_.FileExists(path)) {
            left.push_back(path);
        }
    };
    auto folderLeft = [&](const std::string& path) {
        if (files_.FolderExists(path)) {
            left.push_back(path);
        }
    };
    if (!journal_.exeName.empty()) {
        fileLeft(journal_.exeFolder + journal_.exeName);
    }
    fileLeft(paths_.AutoexecAside());
    folderLeft(paths_.CVarGroupsAside());
    for (const char* name : kDemoConfigNames) {
        fileLeft(paths_.DemoConfigAside(name));
    }
    fileLeft(paths_.GameConfigAside());
    folderLeft(paths_.UserScreenShotsAside());
    return left;
}

bool GameFiles::RestoreGameFiles() {
    const bool pending = RunPending();
    if (pending) {
        LoadJournal();
    }
    RestoreGameExe();
    DeleteDemoLog(journal_.demoLogPath);
    PutBackAutoexec();
    PutBackLeftoverCVarGroups();
    PutBackDemoConfigs();
    PutBackGameConfig();
    PutBackScreenshotFolder(journal_.screenshotsSetAside);
    if (!LeftAside().empty()) {
        return false;
    }
    if (pending || store_.ReadValue(setting::kRunLeftFilesChanged) == "1") {
        CloseJournal();
    }
    journal_ = RunJournal();
    return true;
}

void GameFiles::RepairAtStart(Dialogs& dialogs) {
    if (store_.ReadValue(setting::kRunLeftFilesChanged) == "1" || RunPending()) {
        RecoverGameFiles(dialogs);
    }
}

void GameFiles::RecoverGameFiles(Dialogs& dialogs) {
    store_.Open();
    if (RunPending()) {
        // The interrupted run left a journal of what it changed: everything it
        // set aside comes back, and its own autoexec.cfg goes without a question.
        LoadJournal();
        const bool autoexecKnown = files_.FileExists(paths_.AutoexecAside()) || AutoexecIsOurs();
        if (!autoexecKnown && !journal_.complete && files_.FileExists(paths_.Autoexec())) {
            // A damaged journal cannot tell the run's autoexec.cfg from the user's.
            if (dialogs.Confirm("Confirm", kLeftoverAutoexecQuestion)) {
                files_.RemoveFile(paths_.Autoexec());
            }
        }
        RestoreGameFiles();
        return;
    }
    // Without a journal the program cannot tell whose autoexec.cfg it is, so
    // the user decides.
    PutBackScreenshotFolder(false);
    PutBackGameConfig();
    PutBackDemoConfigs();
    if (files_.FileExists(paths_.Autoexec()) &&
        dialogs.Confirm("Confirm", kLeftoverAutoexecQuestion)) {
        files_.RemoveFile(paths_.Autoexec());
    }
    store_.Save(setting::kRunLeftFilesChanged, "0");
}

}  // namespace fw
