/*
 * Keeps an in-memory file system for tests. Key turns paths into lower-case, backslash-separated
 * keys without trailing separators. Files map keys to their contents, and folders are a set of
 * keys. Each changing operation first logs itself through Change and then checks existence and
 * read-only folders. Contents that are overwritten or deleted are appended to losses. Files held
 * open cannot be removed, and unreadable ones fail ReadFile.
 */
#include "fakes/fake_file_system.h"

#include "common/text.h"

namespace fw::testing {

// Example: "C:/Data/Log.TXT/" becomes "c:\data\log.txt". Trailing separators are only stripped
// while the key is longer than 2 characters, so "C:\" becomes "c:".
std::string FakeFileSystem::Key(const std::string& path) {
    std::string key = ToLowerAscii(path);
    for (auto& c : key) {
        if (c == '/') {
            c = '\\';
        }
    }
    while (key.size() > 2 && key.back() == '\\') {
        key.pop_back();
    }
    return key;
}

// "c:\data\x" gives "c:\data"; a key without a backslash, such as "c:", gives an empty string.
std::string FakeFileSystem::ParentKey(const std::string& key) {
    auto slash = key.find_last_of('\\');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

// The prefix test includes the separator, so a read-only "c:\ro" blocks "c:\ro\f" but not
// "c:\road".
bool FakeFileSystem::Writable(const std::string& key) const {
    for (const auto& folder : readOnly_) {
        if (key == folder || key.rfind(folder + "\\", 0) == 0) {
            return false;
        }
    }
    return true;
}

// The call is logged before any check, so tests also see attempts that then fail.
void FakeFileSystem::Change(const std::string& call) {
    calls_.push_back(call);
    if (beforeChange) {
        beforeChange(call);
    }
}

// Records a file's current contents before they are replaced or erased; a missing file records
// nothing.
void FakeFileSystem::Lose(const std::string& key) {
    auto it = files_.find(key);
    if (it != files_.end()) {
        losses.push_back({key, it->second});
    }
}

// Test setup: no call is logged. Parent folders are made when MakeFolders allows it, and the file
// is stored either way.
void FakeFileSystem::AddFile(const std::string& path, const std::string& bytes) {
    std::string key = Key(path);
    MakeFolders(ParentKey(key));
    files_[key] = bytes;
}

// Folders appear as their key plus a trailing backslash, with the contents "<folder>".
std::map<std::string, std::string> FakeFileSystem::Snapshot() const {
    std::map<std::string, std::string> all = files_;
    for (const auto& folder : folders_) {
        all[folder + "\\"] = "<folder>";
    }
    return all;
}

// Keys are compared as they are stored, so the prefixes must be lower case with backslashes.
std::map<std::string, std::string> FakeFileSystem::Snapshot(
    const std::vector<std::string>& below) const {
    std::map<std::string, std::string> part;
    for (auto& [path, bytes] : Snapshot()) {
        for (const auto& prefix : below) {
            if (path.rfind(prefix, 0) == 0) {
                part[path] = bytes;
                break;
            }
        }
    }
    return part;
}

bool FakeFileSystem::FileExists(const std::string& path) {
    return files_.count(Key(path)) > 0;
}

bool FakeFileSystem::FolderExists(const std::string& path) {
    return folders_.count(Key(path)) > 0;
}

bool FakeFileSystem::CreateFolders(const std::string& path) {
    Change("mkdir " + path);
    return MakeFolders(path);
}

// Fails on an empty key, on a key held by a file, or on a new folder inside a read-only one. It
// then inserts the key and each ancestor down to the drive: "c:\a\b" adds "c:\a\b", "c:\a" and
// "c:".
bool FakeFileSystem::MakeFolders(const std::string& path) {
    std::string key = Key(path);
    if (key.empty()) {
        return false;
    }
    if (files_.count(key)) {
        return false;
    }
    if (!folders_.count(key) && !Writable(key)) {
        return false;
    }
    for (std::string part = key; !part.empty() && part.size() > 1; part = ParentKey(part)) {
        folders_.insert(part);
        if (part.size() <= 2) {
            break;
        }
    }
    return true;
}

// Fails when the target exists as a file or folder, when the target's parent folder is missing, or
// when either side is read-only. A file moves alone; a folder moves with everything below it.
// Entries are gathered before being inserted, so the erasing loops never meet moved keys.
bool FakeFileSystem::Rename(const std::string& from, const std::string& to) {
    Change("rename " + from + " -> " + to);
    std::string src = Key(from), dst = Key(to);
    if (files_.count(dst) || folders_.count(dst) || !folders_.count(ParentKey(dst)) ||
        !Writable(src) || !Writable(dst)) {
        return false;
    }
    if (files_.count(src)) {
        files_[dst] = files_[src];
        files_.erase(src);
        return true;
    }
    if (!folders_.count(src)) {
        return false;
    }
    std::map<std::string, std::string> movedFiles;
    std::set<std::string> movedFolders;
    for (auto it = files_.begin(); it != files_.end();) {
        if (it->first.rfind(src + "\\", 0) == 0) {
            movedFiles[dst + it->first.substr(src.size())] = it->second;
            it = files_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = folders_.begin(); it != folders_.end();) {
        if (*it == src || it->rfind(src + "\\", 0) == 0) {
            movedFolders.insert(dst + it->substr(src.size()));
            it = folders_.erase(it);
        } else {
            ++it;
        }
    }
    files_.insert(movedFiles.begin(), movedFiles.end());
    folders_.insert(movedFolders.begin(), movedFolders.end());
    return true;
}

// A held file cannot be removed; with readable false, ReadFile fails on it too.
void FakeFileSystem::HoldOpen(const std::string& path, bool readable) {
    heldOpen_.insert(Key(path));
    if (!readable) {
        unreadable_.insert(Key(path));
    }
}

// Test setup that skips logging and every check.
void FakeFileSystem::Append(const std::string& path, const std::string& bytes) {
    files_[Key(path)] += bytes;
}

// Refused inside read-only folders and for held files; a missing file returns false after the call
// is logged.
bool FakeFileSystem::RemoveFile(const std::string& path) {
    Change("delete " + path);
    std::string key = Key(path);
    if (!Writable(key) || heldOpen_.contains(key)) {
        return false;
    }
    Lose(key);
    return files_.erase(key) > 0;
}

// Replaces an existing target and records its loss, and creates the target's folders. Moving a
// file onto itself succeeds without any change.
bool FakeFileSystem::ShellMove(const std::string& from, const std::string& to) {
    Change("shellmove " + from + " -> " + to);
    std::string src = Key(from), dst = Key(to);
    if (!files_.count(src) || !Writable(src) || !Writable(dst)) {
        return false;
    }
    if (src == dst) {
        return true;
    }
    MakeFolders(ParentKey(dst));
    Lose(dst);
    files_[dst] = files_[src];
    files_.erase(src);
    return true;
}

// The source folder keeps its last name below the target: "c:\a\b" copied into "d:\x" gives
// "d:\x\b". Files copied over existing ones are recorded as losses.
bool FakeFileSystem::ShellCopyFolder(const std::string& from, const std::string& intoFolder) {
    Change("shellcopy " + from + " -> " + intoFolder);
    std::string src = Key(from), into = Key(intoFolder);
    if (!folders_.count(src) || !folders_.count(into) || !Writable(into)) {
        return false;
    }
    std::string name = src.substr(src.find_last_of('\\'));
    std::string dst = into + name;
    folders_.insert(dst);
    std::vector<std::pair<std::string, std::string>> copies;
    for (const auto& [key, bytes] : files_) {
        if (key.rfind(src + "\\", 0) == 0) {
            copies.emplace_back(dst + key.substr(src.size()), bytes);
        }
    }
    std::vector<std::string> subfolders;
    for (const auto& folder : folders_) {
        if (folder.rfind(src + "\\", 0) == 0) {
            subfolders.push_back(dst + folder.substr(src.size()));
        }
    }
    folders_.insert(subfolders.begin(), subfolders.end());
    for (auto& [key, bytes] : copies) {
        Lose(key);
        files_[key] = bytes;
    }
    return true;
}

// Every file below the folder goes to losses; the folder and all its subfolders are then erased.
bool FakeFileSystem::ShellDeleteFolder(const std::string& path) {
    Change("shelldelete " + path);
    std::string key = Key(path);
    if (!folders_.count(key) || !Writable(key)) {
        return false;
    }
    for (auto it = files_.begin(); it != files_.end();) {
        if (it->first.rfind(key + "\\", 0) == 0) {
            losses.push_back({it->first, it->second});
            it = files_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = folders_.begin(); it != folders_.end();) {
        it = (*it == key || it->rfind(key + "\\", 0) == 0) ? folders_.erase(it) : std::next(it);
    }
    return true;
}

// Fails when the source is missing or the target already exists. Missing parent folders of the
// target are made.
bool FakeFileSystem::CopyFileNew(const std::string& from, const std::string& to) {
    Change("copy " + from + " -> " + to);
    std::string src = Key(from), dst = Key(to);
    if (!files_.count(src) || files_.count(dst) || !Writable(dst)) {
        return false;
    }
    MakeFolders(ParentKey(dst));
    files_[dst] = files_[src];
    return true;
}

// Only direct children are listed: for "c:\a", "c:\a\f.txt" is returned as "f.txt", but
// "c:\a\b\g.txt" is not.
std::vector<std::string> FakeFileSystem::ListFiles(const std::string& folder) {
    std::string key = Key(folder);
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files_) {
        if (path.rfind(key + "\\", 0) == 0 &&
            path.find('\\', key.size() + 1) == std::string::npos) {
            names.push_back(path.substr(key.size() + 1));
        }
    }
    return names;
}

std::optional<std::string> FakeFileSystem::ReadFile(const std::string& path) {
    auto it = files_.find(Key(path));
    if (it == files_.end() || unreadable_.contains(it->first)) {
        return std::nullopt;
    }
    return it->second;
}

// The parent folder must already exist, since none is created here, and the path must not name a
// folder. The replaced contents go to losses.
bool FakeFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    Change("write " + path);
    std::string key = Key(path);
    if (!folders_.count(ParentKey(key)) || folders_.count(key) || !Writable(key)) {
        return false;
    }
    Lose(key);
    files_[key] = bytes;
    return true;
}

}  // namespace fw::testing
