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

// A name a run may set something aside under: `base` itself, then the same
// with a number before the extension ("gameold2.cfg") or at the end of a
// folder ("ScreenShotsold2\\").
constexpr int kAsideNames = 100;

std::string AsideCandidate(const std::string& base, int n) {
    if (n <= 1) {
        return base;
    }
    const bool folder = !base.empty() && base.back() == '\\';
    std::string path = folder ? base.substr(0, base.size() - 1) : base;
    const auto slash = path.find_last_of('\\');
    const auto dot = path.find_last_of('.');
    const bool hasExtension =
        !folder && dot != std::string::npos && (slash == std::string::npos || dot > slash);
    path.insert(hasExtension ? dot : path.size(), std::to_string(n));
    return folder ? path + "\\" : path;
}

bool IsAsideCandidate(const std::string& base, const std::string& path) {
    const std::string wanted = ToLowerAscii(path);
    for (int n = 1; n <= kAsideNames; ++n) {
        if (ToLowerAscii(AsideCandidate(base, n)) == wanted) {
            return true;
        }
    }
    return false;
}

bool SamePath(const std::string& a, const std::string& b) {
    return ToLowerAscii(a) == ToLowerAscii(b);
}

}  // namespace

// --- the journal ---

bool GameFiles::RunPending() {
    return files_.FileExists(paths_.Journal());
}

bool GameFiles::SaveJournal() {
    notedUnsaved_ = !files_.WriteFileAtomic(paths_.Journal(), EncodeRunJournal(journal_));
    return !notedUnsaved_;
}

void GameFiles::SaveNoted() {
    if (notedUnsaved_) {
        SaveJournal();
    }
}

std::vector<AsidePair> GameFiles::FixedNamePairs(bool screenshots, bool wholeRun) const {
    std::vector<AsidePair> pairs;
    if (screenshots) {
        pairs.push_back(
            {AsideRole::ScreenShots, paths_.UserScreenShots(), paths_.UserScreenShotsAside()});
    }
    pairs.push_back({AsideRole::GameConfig, paths_.GameConfig(), paths_.GameConfigAside()});
    if (wholeRun) {
        pairs.push_back({AsideRole::Autoexec, paths_.Autoexec(), paths_.AutoexecAside()});
        pairs.push_back({AsideRole::CVarGroups, paths_.CVarGroups(), paths_.CVarGroupsAside()});
    }
    for (const char* name : kDemoConfigNames) {
        pairs.push_back(
            {AsideRole::DemoConfig, paths_.DemoConfig(name), paths_.DemoConfigAside(name)});
    }
    return pairs;
}

// A pair the run could have made: the game's own name on the left, a name of
// the set-aside form beside it on the right.
bool GameFiles::KnownPair(const AsidePair& pair) const {
    for (const AsidePair& fixed : FixedNamePairs(true, true)) {
        if (fixed.role == pair.role && SamePath(fixed.original, pair.original) &&
            IsAsideCandidate(fixed.aside, pair.aside)) {
            return true;
        }
    }
    return false;
}

void GameFiles::LoadJournal() {
    if (auto text = files_.ReadFile(paths_.Journal())) {
        journal_ = DecodeRunJournal(*text);
    }
    // A damaged journal must not send the put-back elsewhere: only a name the
    // run gives the executable is renamed back, only a log in the game's
    // levels folder is deleted, and only pairs of the run's own names count.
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
    std::erase_if(journal_.aside, [this](const AsidePair& pair) { return !KnownPair(pair); });
    // An earlier program's run set aside under the fixed names, and only
    // there; those are what it may have left.
    if (journal_.earlierFormat) {
        journal_.aside = FixedNamePairs(journal_.screenshotsSetAside, true);
    }
}

bool GameFiles::BeginRun() {
    journal_ = RunJournal();
    notSetAside_.clear();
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
    notedUnsaved_ = true;
}

bool GameFiles::AutoexecIsOurs() {
    if (journal_.autoexecText.empty() || !journal_.complete) {
        return false;
    }
    auto current = files_.ReadFile(paths_.Autoexec());
    return current && *current == journal_.autoexecText;
}

// The user's autoexec.cfg waits under a name the journal knows.
bool GameFiles::AutoexecAsideKnown() {
    for (const AsidePair& pair : journal_.aside) {
        if (pair.role == AsideRole::Autoexec && files_.FileExists(pair.aside)) {
            return true;
        }
    }
    return false;
}

// --- setting aside ---

bool GameFiles::Exists(const std::string& path) {
    return files_.FileExists(path) || files_.FolderExists(path);
}

bool GameFiles::SetAside(AsideRole role, const std::string& original, const std::string& asideBase,
                         bool shellMove) {
    return SetAsideAll({{role, original, asideBase, shellMove}});
}

// Every free name is chosen before anything moves, and all the pairs go into
// one write of the journal: a pair whose set-aside name does not exist was
// never made, so pairs recorded and not yet moved put back nothing.
bool GameFiles::SetAsideAll(const std::vector<PlannedAside>& planned) {
    if (planned.empty()) {
        return true;
    }
    const std::size_t recordedBefore = journal_.aside.size();
    for (const PlannedAside& item : planned) {
        std::string aside;
        for (int n = 1; n <= kAsideNames && aside.empty(); ++n) {
            const std::string candidate = AsideCandidate(item.asideBase, n);
            if (!Exists(candidate)) {
                aside = candidate;
            }
        }
        if (aside.empty()) {
            journal_.aside.resize(recordedBefore);
            notSetAside_ = item.original;
            return false;
        }
        journal_.aside.push_back({item.role, item.original, aside});
    }
    if (!SaveJournal()) {
        journal_.aside.resize(recordedBefore);
        notSetAside_ = planned.front().original;
        return false;
    }
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const PlannedAside& item = planned[i];
        const std::string& aside = journal_.aside[recordedBefore + i].aside;
        const bool moved = item.shellMove
                               ? files_.ShellMove(item.original, aside)
                               : files_.Rename(WithoutSlash(item.original), WithoutSlash(aside));
        if (!moved) {
            notSetAside_ = item.original;
            return false;
        }
    }
    return true;
}

bool GameFiles::WriteGameConfig(const std::string& text) {
    const std::string gameCfg = paths_.GameConfig();
    if (!files_.FileExists(gameCfg)) {
        return true;
    }
    if (!SetAside(AsideRole::GameConfig, gameCfg, paths_.GameConfigAside(), false)) {
        return false;
    }
    return files_.WriteFileAtomic(gameCfg, text);
}

void GameFiles::PutBackLeftoverCVarGroups() {
    PutBackRole(AsideRole::CVarGroups, true);
}

bool GameFiles::PrepareScreenshotFolder() {
    const std::string current = paths_.UserScreenShots();
    if (!files_.FolderExists(current)) {
        return true;
    }
    journal_.screenshotsSetAside = true;
    if (!SetAside(AsideRole::ScreenShots, current, paths_.UserScreenShotsAside(), false)) {
        return false;
    }
    if (!files_.CreateFolders(current)) {
        notSetAside_ = current;
        return false;
    }
    return true;
}

bool GameFiles::BackUpGameFiles() {
    const std::string autoexec = paths_.Autoexec();
    if (files_.FileExists(autoexec)) {
        const bool moved = SetAside(AsideRole::Autoexec, autoexec, paths_.AutoexecAside(), true);
        trace_.Head(kRenameAutoexecTitle);
        if (!moved) {
            return false;
        }
    }
    // Without a folder of the program's own the game keeps its own groups.
    const bool ownGroups = files_.FolderExists(paths_.ProgramCVarGroups());
    std::vector<PlannedAside> planned;
    if (ownGroups && files_.FolderExists(paths_.CVarGroups())) {
        planned.push_back(
            {AsideRole::CVarGroups, paths_.CVarGroups(), paths_.CVarGroupsAside(), false});
    }
    for (const char* name : kDemoConfigNames) {
        const std::string file = paths_.DemoConfig(name);
        if (files_.FileExists(file)) {
            planned.push_back({AsideRole::DemoConfig, file, paths_.DemoConfigAside(name), false});
        }
    }
    // One journal write for the lot: each write is flushed to the disk, and a
    // plan pays for every one of them between two games.
    if (!SetAsideAll(planned)) {
        return false;
    }
    if (ownGroups) {
        files_.ShellCopyFolder(WithoutSlash(paths_.ProgramCVarGroups()),
                               WithoutSlash(paths_.ConfigFolder()));
    }
    return true;
}

bool GameFiles::RenameGameExe(const std::string& exeFolder, const std::string& exeName) {
    const std::string source = exeFolder + "Crysis.exe";
    if (!files_.FileExists(source)) {
        return true;
    }
    const std::string target = exeFolder + exeName;
    if (Exists(target)) {
        notSetAside_ = source;
        return false;
    }
    trace_.Head(kRenameGameExeTitle);
    trace_.Add(std::string(kRandomNamePrefix) + exeName);
    journal_.exeName = exeName;
    journal_.exeFolder = exeFolder;
    if (!SaveJournal()) {
        journal_.exeFolder.clear();
        journal_.exeName.clear();
        notSetAside_ = source;
        return false;
    }
    files_.ShellMove(source, target);
    return true;
}

bool GameFiles::WriteAutoexec(const std::string& text) {
    if (files_.FileExists(paths_.Autoexec())) {
        notSetAside_ = paths_.Autoexec();
        return false;
    }
    journal_.autoexecText = text;
    return SaveJournal() && files_.WriteFileAtomic(paths_.Autoexec(), text);
}

void GameFiles::DeleteDemoLog(const std::string& path) {
    if (!path.empty() && files_.FileExists(path)) {
        files_.RemoveFile(path);
    }
}

// --- putting back ---

// The user's folder comes back under its own name. Whatever the working folder
// still holds is moved out first, so that no picture is lost — also none
// taken after an interrupted run.
void GameFiles::PutBackScreenshotFolder(const AsidePair& pair, bool runShots) {
    const std::string& old = pair.aside;
    const std::string& current = pair.original;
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

// What stands under the first name is the run's, except where a role says
// the run put nothing there: then both stay and the pair is reported.
void GameFiles::PutBack(const AsidePair& pair, bool runShots) {
    if (!Exists(pair.aside)) {
        return;  // never set aside, or back already
    }
    switch (pair.role) {
        case AsideRole::GameConfig:
            // The game names the file "Game.cfg" when it writes it; both spellings are one file.
            if (files_.FileExists(pair.original)) {
                files_.RemoveFile(pair.original);
            }
            files_.Rename(pair.aside, pair.original);
            break;
        case AsideRole::Autoexec:
            if (files_.FileExists(pair.original)) {
                if (!AutoexecIsOurs()) {
                    return;  // an autoexec.cfg the run did not write
                }
                files_.RemoveFile(pair.original);
            }
            clock_.Sleep(250);
            if (!files_.FileExists(pair.original)) {
                files_.ShellMove(pair.aside, pair.original);
            }
            break;
        case AsideRole::CVarGroups:
            if (files_.FolderExists(pair.original)) {
                files_.ShellDeleteFolder(pair.original);
            }
            files_.Rename(WithoutSlash(pair.aside), WithoutSlash(pair.original));
            break;
        case AsideRole::DemoConfig:
            files_.Rename(pair.aside, pair.original);  // fails, and keeps both, when taken
            break;
        case AsideRole::ScreenShots:
            PutBackScreenshotFolder(pair, runShots);
            break;
    }
}

void GameFiles::PutBackRole(AsideRole role, bool runShots) {
    if (role != AsideRole::DemoConfig) {
        for (const AsidePair& pair : journal_.aside) {
            if (pair.role == role) {
                PutBack(pair, runShots);
            }
        }
        return;
    }
    for (const char* name : kDemoConfigPutBackOrder) {
        for (const AsidePair& pair : journal_.aside) {
            if (pair.role == role && SamePath(pair.original, paths_.DemoConfig(name))) {
                PutBack(pair, runShots);
            }
        }
    }
}

void GameFiles::PutBackAutoexec() {
    const bool userAutoexecAside = AutoexecAsideKnown();
    PutBackRole(AsideRole::Autoexec, true);
    // Only the file the run wrote goes; a user's own autoexec.cfg stays.
    if (!userAutoexecAside && files_.FileExists(paths_.Autoexec()) && AutoexecIsOurs()) {
        files_.RemoveFile(paths_.Autoexec());
    }
}

void GameFiles::PutBackAll(bool runShots) {
    PutBackAutoexec();
    PutBackRole(AsideRole::CVarGroups, runShots);
    PutBackRole(AsideRole::DemoConfig, runShots);
    PutBackRole(AsideRole::GameConfig, runShots);
    PutBackRole(AsideRole::ScreenShots, runShots);
}

void GameFiles::RestoreGameExe() {
    if (journal_.exeName.empty()) {
        return;
    }
    const std::string renamed = journal_.exeFolder + journal_.exeName;
    const std::string original = journal_.exeFolder + "Crysis.exe";
    if (files_.FileExists(renamed) && !Exists(original)) {
        files_.ShellMove(renamed, original);
        trace_.Head(kRestoreGameExeTitle);
    }
}

std::vector<std::string> GameFiles::LeftAside() {
    std::vector<std::string> left;
    if (!journal_.exeName.empty() && files_.FileExists(journal_.exeFolder + journal_.exeName)) {
        left.push_back(journal_.exeFolder + journal_.exeName);
    }
    for (const AsidePair& pair : journal_.aside) {
        if (Exists(pair.aside)) {
            left.push_back(pair.aside);
        }
    }
    return left;
}

bool GameFiles::RestoreGameFiles() {
    const bool pending = RunPending();
    if (pending) {
        LoadJournal();
    }
    RestoreGameExe();
    DeleteDemoLog(journal_.demoLogPath);
    PutBackAll(true);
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
        const bool autoexecKnown = AutoexecAsideKnown() || AutoexecIsOurs();
        if (!autoexecKnown && !journal_.complete && files_.FileExists(paths_.Autoexec())) {
            // A damaged journal cannot tell the run's autoexec.cfg from the user's.
            if (dialogs.Confirm("Confirm", kLeftoverAutoexecQuestion)) {
                files_.RemoveFile(paths_.Autoexec());
            }
        }
        RestoreGameFiles();
        return;
    }
    // The mark without a journal was set from outside: the fixed names of the
    // screenshots, game.cfg and the demo configuration files come back, and as
    // the program cannot tell whose autoexec.cfg it is, the user decides.
    journal_ = RunJournal();
    for (const AsidePair& pair : FixedNamePairs(true, false)) {
        PutBack(pair, false);
    }
    journal_ = RunJournal();
    if (files_.FileExists(paths_.Autoexec()) &&
        dialogs.Confirm("Confirm", kLeftoverAutoexecQuestion)) {
        files_.RemoveFile(paths_.Autoexec());
    }
    store_.Save(setting::kRunLeftFilesChanged, "0");
}

}  // namespace fw
