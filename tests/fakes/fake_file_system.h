#pragma once
// An in-memory Windows-like file system: backslash paths, names compared
// without regard to case, a file cannot be written into a missing folder.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace fw::testing {

// The game's installation and the user's folders of the form fixtures.
inline const std::vector<std::string> kGameFolders = {"c:\\games\\crysis", "c:\\users"};

class FakeFileSystem : public FileSystem {
public:
    // Test set-up helpers.
    void AddFile(const std::string& path, const std::string& bytes = "x");
    void AddFolder(const std::string& path) { MakeFolders(path); }
    // Folders whose content cannot be written (like a read-only share).
    void MakeReadOnly(const std::string& folder) { readOnly_.insert(Key(folder)); }
    // A file another program holds open without letting it be deleted: it
    // cannot be removed, and when not `readable` not read either.
    void HoldOpen(const std::string& path, bool readable = true);
    // Adds bytes at the end of a file, as a program appending to it does.
    void Append(const std::string& path, const std::string& bytes);
    // Every file and folder with its content, keyed by lower-case path.
    std::map<std::string, std::string> Snapshot() const;
    // The same, only below the given folders (lower-case prefixes).
    std::map<std::string, std::string> Snapshot(const std::vector<std::string>& below) const;
    std::vector<std::string> Calls() const { return calls_; }

    // Called before every change the program asks for; a test can throw from
    // it to stop the program between two steps, as a kill would.
    std::function<void(const std::string& call)> beforeChange;
    // Every file content that left the file system by a delete or an
    // overwrite (a rename or move keeps it), in order: path and bytes.
    struct Loss {
        std::string path;
        std::string bytes;
    };
    std::vector<Loss> losses;

    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    bool CreateFolders(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool RemoveFile(const std::string& path) override;
    bool ShellMove(const std::string& from, const std::string& to) override;
    bool ShellCopyFolder(const std::string& from, const std::string& intoFolder) override;
    bool ShellDeleteFolder(const std::string& path) override;
    bool CopyFileNew(const std::string& from, const std::string& to) override;
    std::vector<std::string> ListFiles(const std::string& folder) override;
    std::optional<std::string> ReadFile(const std::string& path) override;
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;

private:
    static std::string Key(const std::string& path);
    static std::string ParentKey(const std::string& key);
    bool Writable(const std::string& key) const;
    void Change(const std::string& call);
    bool MakeFolders(const std::string& path);
    void Lose(const std::string& key);

    std::map<std::string, std::string> files_;  // key -> bytes
    std::set<std::string> folders_;             // keys
    std::set<std::string> readOnly_;
    std::set<std::string> heldOpen_;
    std::set<std::string> unreadable_;
    std::vector<std::string> calls_;
};

}  // namespace fw::testing
