/*
 * Exercises the Win32FileSystem service in a scratch folder. It covers folder creation and
 * existence, atomic writes and reads that keep every byte, appends, renames, shell moves, copies
 * and deletes, and a copy that refuses to overwrite. The steps build on each other: game.cfg is
 * written, renamed away, written again as "new" and later copied, so the expected bytes in later
 * checks depend on this order. NamesIn lists a folder to prove that no temporary file remains, and
 * the whole tree under "files\" is removed at the end.
 */
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checks.h"
#include "common/text.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/handles.h"

namespace fw::check {

namespace {

// Lists the names in a folder, which must end in a backslash because "*" is appended directly. The
// "." and ".." entries are left out. A folder that cannot be searched gives an empty list.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(WideFromCp1252(folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(Cp1252FromWide(name));
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    // FindFirstFileW and FindNextFileW promise no order, so sorting makes the joined text
    // comparable with a fixed string.
    std::sort(names.begin(), names.end());
    return names;
}

// Joins names with commas and no trailing comma, so {"b","empty.cfg"} gives "b,empty.cfg" and an
// empty list gives "".
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        text += (text.empty() ? "" : ",") + name;
    }
    return text;
}

}  // namespace

void CheckFileSystem(CheckLog& log, const std::string& scratch) {
    log.Section("files");
    win32::Win32FileSystem files;
    // Paths are built by plain concatenation, so scratch must end in a backslash for root to lie
    // inside it.
    const std::string root = scratch + "files\\";

    // Three missing levels are made in one call; the next two checks then ask for the same folder
    // with and without its trailing backslash.
    log.Expect(files.CreateFolders(root + "a\\b\\c\\"), "CreateFolders makes a chain of folders");
    log.Expect(files.FolderExists(root + "a\\b\\c\\"), "FolderExists with a trailing backslash");
    log.Expect(files.FolderExists(root + "a\\b\\c"), "FolderExists without a trailing backslash");
    log.Expect(files.CreateFolders(root + "a\\b\\c"), "CreateFolders on an existing folder");
    log.Expect(!files.FileExists(root + "a\\b"), "FileExists is false for a folder");
    log.Expect(!files.FolderExists(root + "nothing\\"), "FolderExists is false for a missing one");

    // The content mixes CR LF line ends, a byte above 127 and an embedded NUL. A read that stopped
    // at NUL, translated line ends or converted code pages would not give the same string back.
    // The NUL is appended on its own because a string literal would end there.
    const std::string first = std::string("r_Width = 1024\r\n\xD7\r\n") + '\0' + "end\r\n";
    const std::string target = root + "a\\game.cfg";
    log.Expect(files.WriteFileAtomic(target, first), "WriteFileAtomic writes a new file");
    log.ExpectEqual(files.ReadFile(target).value_or("<none>"), first,
                    "ReadFile gives back every byte");
    // A shorter second write proves the old content is dropped, not overwritten in place with its
    // tail left behind.
    log.Expect(files.WriteFileAtomic(target, "short\r\n"), "WriteFileAtomic replaces a file");
    log.ExpectEqual(files.ReadFile(target).value_or("<none>"), std::string("short\r\n"),
                    "the replaced file holds only the new bytes");
    log.Expect(files.WriteFileAtomic(root + "a\\empty.cfg", ""), "WriteFileAtomic of no bytes");
    log.ExpectEqual(files.ReadFile(root + "a\\empty.cfg").value_or("<none>"), std::string(),
                    "an empty file reads as empty, not as missing");
    // After three atomic writes into a\, only folder b and the two files may remain; any leftover
    // temporary file would change the joined list.
    log.ExpectEqual(Joined(NamesIn(root + "a\\")), std::string("b,empty.cfg,game.cfg"),
                    "no temporary file is left beside the written ones");
    log.Expect(!files.WriteFileAtomic(root + "missing\\x.cfg", "x"),
               "WriteFileAtomic fails when the folder is missing");
    log.Expect(!files.FolderExists(root + "missing"), "and creates no folder");
    // Here a\b is a folder, so the write must fail and the next check confirms it was not replaced
    // by a file.
    log.Expect(!files.WriteFileAtomic(root + "a\\b", "x"), "WriteFileAtomic refuses a folder");
    log.Expect(files.FolderExists(root + "a\\b"), "the folder stays a folder");
    log.Expect(!files.ReadFile(root + "a\\none.cfg").has_value(), "ReadFile of a missing file");

    const std::string appended = root + "a\\appended.log";
    log.Expect(files.AppendToFile(appended, "first\r\n"), "AppendToFile makes a missing file");
    log.Expect(files.AppendToFile(appended, std::string("second \xD7\r\n")),
               "AppendToFile adds to a file");
    log.ExpectEqual(files.ReadFile(appended).value_or("<none>"),
                    std::string("first\r\nsecond \xD7\r\n"),
                    "the file holds both writes in order, every byte");
    log.Expect(!files.AppendToFile(root + "missing\\x.log", "x"),
               "AppendToFile fails when the folder is missing");
    log.Expect(!files.AppendToFile(root + "a\\b", "x"), "AppendToFile refuses a folder");
    files.RemoveFile(appended);

    {
        // The game may keep its log open for writing while it is read.
        win32::UniqueHandle writer(::CreateFileW(WideFromCp1252(target).c_str(), GENERIC_WRITE,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 OPEN_EXISTING, 0, nullptr));
        // The writer handle shares read and write and stays open during this call, so ReadFile
        // must open the file with sharing that allows another writer or it fails here.
        log.Expect(files.ReadFile(target).has_value(),
                   "ReadFile of a file another handle holds open for writing");
    }

    // At this point game.cfg holds "short\r\n"; after the rename only gameold.cfg may exist.
    log.Expect(files.Rename(target, root + "a\\gameold.cfg"), "Rename a file");
    log.Expect(!files.FileExists(target) && files.FileExists(root + "a\\gameold.cfg"),
               "the file carries only its new name");
    // Recreates game.cfg as "new" so that the next Rename meets an existing target; this "new" is
    // also what CopyFileNew copies further down.
    files.WriteFileAtomic(target, "new");
    log.Expect(!files.Rename(root + "a\\gameold.cfg", target),
               "Rename fails onto an existing name");
    log.ExpectEqual(files.ReadFile(target).value_or("<none>"), std::string("new"),
                    "the existing target is untouched");
    log.Expect(files.FileExists(root + "a\\gameold.cfg"), "the source keeps its name");
    // Folder b moves to bold together with its child c, and the trailing backslashes on both names
    // must be accepted.
    log.Expect(files.Rename(root + "a\\b\\", root + "a\\bold\\"),
               "Rename a folder named with trailing backslashes");
    log.Expect(files.FolderExists(root + "a\\bold\\c"), "the folder moved with its content");

    log.Expect(files.RemoveFile(root + "a\\gameold.cfg"), "RemoveFile");
    log.Expect(!files.FileExists(root + "a\\gameold.cfg"), "the file is gone");
    // A second remove of the same name must report failure rather than treat the missing file as
    // done.
    log.Expect(!files.RemoveFile(root + "a\\gameold.cfg"), "RemoveFile of a missing file fails");

    files.WriteFileAtomic(root + "autoexec.cfg", "ours");
    files.WriteFileAtomic(root + "autoexec_old.cfg", "older");
    // Unlike Rename, ShellMove replaces an existing target, so autoexec_old.cfg goes from "older"
    // to "ours".
    log.Expect(files.ShellMove(root + "autoexec.cfg", root + "autoexec_old.cfg"),
               "ShellMove over an existing file");
    log.ExpectEqual(files.ReadFile(root + "autoexec_old.cfg").value_or("<none>"),
                    std::string("ours"), "the target now holds the moved file");
    log.Expect(!files.FileExists(root + "autoexec.cfg"), "the source is gone");
    // Neither made nor made\here exists, so ShellMove must create both folders.
    log.Expect(files.ShellMove(root + "autoexec_old.cfg", root + "made\\here\\autoexec.cfg"),
               "ShellMove into a missing folder");
    log.ExpectEqual(files.ReadFile(root + "made\\here\\autoexec.cfg").value_or("<none>"),
                    std::string("ours"), "the folder was made for it");

    files.CreateFolders(root + "program\\CVarGroups\\deep");
    files.WriteFileAtomic(root + "program\\CVarGroups\\sys_spec_Full.cfg", "groups");
    files.WriteFileAtomic(root + "program\\CVarGroups\\deep\\inner.cfg", "inner");
    files.CreateFolders(root + "Config");
    // Copying a folder into an existing folder puts it inside under its own name, giving
    // Config\CVarGroups.
    log.Expect(files.ShellCopyFolder(root + "program\\CVarGroups", root + "Config"),
               "ShellCopyFolder into a folder");
    log.ExpectEqual(
        files.ReadFile(root + "Config\\CVarGroups\\sys_spec_Full.cfg").value_or("<none>"),
        std::string("groups"), "the folder's files were copied");
    // Only files are wanted; whether the shell also takes inner folders along
    // with "files only" differs between Windows and Wine.
    log.Info(std::string("inner folders copied too: ") +
             (files.FileExists(root + "Config\\CVarGroups\\deep\\inner.cfg") ? "yes" : "no"));
    log.Expect(files.FileExists(root + "program\\CVarGroups\\sys_spec_Full.cfg"),
               "the source stays");

    // NewConfig does not exist yet, and the copy must still land as NewConfig\CVarGroups rather
    // than fill NewConfig directly.
    log.Expect(files.ShellCopyFolder(root + "program\\CVarGroups\\", root + "NewConfig\\"),
               "ShellCopyFolder into a missing folder, both named with trailing backslashes");
    log.Expect(files.FileExists(root + "NewConfig\\CVarGroups\\sys_spec_Full.cfg"),
               "the folder lands inside the target, not in its place");

    // Each path must be rejected before anything is touched: an empty string, a relative path, a
    // drive root, and paths holding the wildcards ? or *. The check after the loop confirms that
    // none of them removed Config\CVarGroups.
    for (const std::string& refused :
         {std::string(), std::string("Config\\CVarGroups"), std::string("C:\\"),
          root + "Conf?g\\CVarGroups", root + "Config\\*"}) {
        log.Expect(!files.ShellDeleteFolder(refused),
                   "ShellDeleteFolder refuses \"" + refused + "\"");
    }
    log.Expect(files.FolderExists(root + "Config\\CVarGroups"), "nothing was deleted by those");
    log.Expect(files.ShellDeleteFolder(root + "Config\\CVarGroups\\"),
               "ShellDeleteFolder with a trailing backslash");
    log.Expect(!files.FolderExists(root + "Config\\CVarGroups"), "the folder and content are gone");
    // Only the named folder goes; its parent Config remains.
    log.Expect(files.FolderExists(root + "Config"), "the parent stays");

    // At this point game.cfg holds "new" from the earlier rewrite, and neither copy nor copy\deep
    // exists yet.
    log.Expect(files.CopyFileNew(root + "a\\game.cfg", root + "copy\\deep\\benchmark_gpu.tmd"),
               "CopyFileNew into missing folders");
    log.ExpectEqual(files.ReadFile(root + "copy\\deep\\benchmark_gpu.tmd").value_or("<none>"),
                    std::string("new"), "the copy holds the bytes");
    // The source changes to "changed", so a second copy that succeeded would alter the target's
    // bytes; it must fail and leave "new".
    files.WriteFileAtomic(root + "a\\game.cfg", "changed");
    log.Expect(!files.CopyFileNew(root + "a\\game.cfg", root + "copy\\deep\\benchmark_gpu.tmd"),
               "CopyFileNew never overwrites");
    log.ExpectEqual(files.ReadFile(root + "copy\\deep\\benchmark_gpu.tmd").value_or("<none>"),
                    std::string("new"), "the existing copy is unchanged");

    // Removes root and everything under it, including the folders made by ShellMove and
    // CopyFileNew.
    log.Expect(files.ShellDeleteFolder(root), "the check's folder is removed");
}

}  // namespace fw::check
