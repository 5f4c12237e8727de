/*
 * Carries out the FileSystem and FileAppender calls with Win32 and shell calls. Every path is
 * first turned from CP1252 into wide text without a trailing backslash. Small helpers classify
 * paths as absolute, root, wildcard or folder before the shell's move, copy and delete are allowed
 * to run, and they hand the shell its names as double-NUL-ended lists. Missing parent folders are
 * created one level at a time before a move, a folder copy or a file copy. Atomic writes go
 * through a new temporary file beside the target, which is then moved over it. Failures come back
 * as false, an empty list or nullopt.
 */
#include "platform/win32/file_system_win32.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>

#include "common/text.h"
#include "platform/win32/handles.h"
#include "platform/win32/path_text.h"

namespace fw::win32 {

namespace {

// Each public method converts its paths here, so the helpers below see every path in the same
// form.
std::wstring Wide(const std::string& path) {
    return WithoutTrailingBackslash(WideFromCp1252(path));
}

DWORD AttributesOf(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str());
}

// A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set, the directory bit
// included; that is why it is checked first.
bool IsFolder(const std::wstring& path) {
    DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsAbsolute(const std::wstring& path) {
    // "C:\x" and "C:/x" are drive paths and "\\server\x" is a UNC path. "C:x" and "\x" depend on a
    // current folder and do not count as absolute.
    bool drivePath = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    bool uncPath = path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
    return drivePath || uncPath;
}

// "C:", "C:\", "\\server" and "\\server\share": nothing above them can be created or removed.
bool IsRoot(const std::wstring& path) {
    std::wstring trimmed = WithoutTrailingBackslash(path);
    // Example: "C:" has size 2 and "C:\" has size 3, each with a colon second, so both are roots;
    // "C:\a" has size 4 and is not.
    if (trimmed.size() <= 3 && trimmed.size() >= 2 && trimmed[1] == L':') {
        return true;
    }
    if (trimmed.size() >= 2 && trimmed[0] == L'\\' && trimmed[1] == L'\\') {
        // "\\server\share" has one backslash after the leading pair and counts as a root;
        // "\\server\share\dir" has two and does not.
        return std::count(trimmed.begin() + 2, trimmed.end(), L'\\') <= 1;
    }
    return false;
}

bool HasWildcard(const std::wstring& path) {
    // The shell would expand these characters into several names.
    return path.find_first_of(L"*?") != std::wstring::npos;
}

// The shell's lists hold several names, each ended by NUL, the list by a second NUL.
std::wstring ShellList(const std::wstring& path) {
    std::wstring list = path;
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

// A zero return does not by itself show that the user cancelled nothing; fAnyOperationsAborted
// tells that, so success needs both.
bool RunShellOperation(UINT function, const std::wstring& from, const std::wstring* to,
                       FILEOP_FLAGS flags) {
    // These lists must outlive the call, because pFrom and pTo point into them.
    std::wstring fromList = ShellList(from);
    std::wstring toList = to != nullptr ? ShellList(*to) : std::wstring();
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = function;
    operation.pFrom = fromList.c_str();
    operation.pTo = to != nullptr ? toList.c_str() : nullptr;
    operation.fFlags = flags;
    return ::SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

// Parents are made first by recursion; their results are ignored, and only the final IsFolder
// check decides. For "C:\a\b\c" with only "C:\a" present, the recursion makes "C:\a\b" and then
// "c". A folder that another process created in the meantime still gives true. The recursion stops
// at a root, at an empty parent, or when the parent equals the folder.
bool CreateFolderChain(const std::wstring& folder) {
    if (folder.empty() || IsFolder(folder)) {
        return !folder.empty();
    }
    std::wstring parent = ParentFolder(folder);
    if (!parent.empty() && !IsRoot(parent) && parent != folder) {
        CreateFolderChain(parent);
    }
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return IsFolder(folder);
}

// A name beside the target that no one else uses, created empty so that it is ours.
UniqueHandle CreateTemporaryBeside(const std::wstring& target, std::wstring& temporaryName) {
    // Up to 100 names are tried, built from the process id and the tick count plus the attempt
    // number. CREATE_NEW fails on an existing name, so a returned handle always belongs to a file
    // this call created. Any other error, such as a missing folder or denied access, ends the
    // search at once and leaves temporaryName empty.
    for (DWORD attempt = 0; attempt < 100; ++attempt) {
        temporaryName = target + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                        std::to_wstring(::GetTickCount() + attempt) + L".tmp";
        UniqueHandle file(::CreateFileW(temporaryName.c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) {
            return file;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    temporaryName.clear();
    return UniqueHandle();
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // Each chunk is at most 1 MiB and so always fits a DWORD. A write of zero bytes counts as
        // failure, so the loop cannot spin without progress.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool Win32FileSystem::FileExists(const std::string& path) {
    DWORD attributes = AttributesOf(Wide(path));
    // A folder does not count as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::FolderExists(const std::string& path) {
    return IsFolder(Wide(path));
}

bool Win32FileSystem::CreateFolders(const std::string& path) {
    return CreateFolderChain(Wide(path));
}

bool Win32FileSystem::Rename(const std::string& from, const std::string& to) {
    // MoveFileW without flags fails when the target already exists, so it never replaces a file.
    return ::MoveFileW(Wide(from).c_str(), Wide(to).c_str()) != FALSE;
}

bool Win32FileSystem::RemoveFile(const std::string& path) {
    return ::DeleteFileW(Wide(path).c_str()) != FALSE;
}

bool Win32FileSystem::ShellMove(const std::string& from, const std::string& to) {
    std::wstring source = Wide(from);
    std::wstring target = Wide(to);
    if (source.empty() || target.empty() || HasWildcard(source)) {
        return false;
    }
    // Windows' shell makes missing target folders itself, Wine's does not;
    // making them first gives the same result on both.
    std::wstring folder = ParentFolder(target);
    // A root has nothing above it to create.
    if (!folder.empty() && !IsRoot(folder)) {
        CreateFolderChain(folder);
    }
    // No error box either: a move runs inside a restore that nobody watches,
    // and a box waiting for an answer would stop the restore half way.
    return RunShellOperation(
        FO_MOVE, source, &target,
        FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_SIMPLEPROGRESS | FOF_NOERRORUI);
}

bool Win32FileSystem::ShellCopyFolder(const std::string& from, const std::string& intoFolder) {
    std::wstring source = Wide(from);
    std::wstring target = Wide(intoFolder);
    if (source.empty() || target.empty() || HasWildcard(source)) {
        return false;
    }
    // The shell copies a folder onto a missing target under the target's name
    // instead of into it; an existing target keeps the copy "into".
    if (!IsRoot(target)) {
        CreateFolderChain(target);
    }
    // There is no FOF_NOERRORUI here, unlike in move and delete, so the shell may show its own
    // error boxes.
    return RunShellOperation(FO_COPY, source, &target, FOF_FILESONLY);
}

bool Win32FileSystem::ShellDeleteFolder(const std::string& path) {
    std::wstring folder = Wide(path);
    if (!IsAbsolute(folder) || IsRoot(folder) || HasWildcard(folder)) {
        return false;
    }
    // Without FOF_ALLOWUNDO the folder is deleted permanently rather than moved to the Recycle
    // Bin.
    return RunShellOperation(FO_DELETE, folder, nullptr,
                             FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI);
}

bool Win32FileSystem::CopyFileNew(const std::string& from, const std::string& to) {
    std::wstring target = Wide(to);
    // Missing parent folders are created first. CopyFileW with TRUE fails when the target exists,
    // so an existing file is never overwritten.
    std::wstring folder = ParentFolder(target);
    if (!folder.empty()) {
        CreateFolderChain(folder);
    }
    return ::CopyFileW(Wide(from).c_str(), target.c_str(), TRUE) != FALSE;
}

std::vector<std::string> Win32FileSystem::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    // Example: "C:\Logs" becomes the pattern "C:\Logs\*".
    std::wstring pattern = WithoutTrailingBackslash(Wide(folder));
    if (pattern.empty() || pattern.back() != L'\\') {
        pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    const UniqueFind search(::FindFirstFileW(pattern.c_str(), &found));
    // A missing or unreadable folder gives an empty list, the same as an empty folder.
    if (!search) {
        return names;
    }
    do {
        // Subfolders, including "." and "..", are skipped. The names carry no folder part and are
        // converted to CP1252.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(Cp1252FromWide(found.cFileName));
        }
    } while (::FindNextFileW(search.Get(), &found));
    return names;
}

std::optional<std::string> Win32FileSystem::ReadFile(const std::string& path) {
    // The game may still hold its log open for writing.
    UniqueHandle file(::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    // The file is read in 64 KiB pieces until ReadFile reports zero bytes, which marks the end of
    // the file; any read error discards everything read so far.
    char buffer[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof(buffer), &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, got);
    }
}

bool Win32FileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    std::wstring target = Wide(path);
    // A folder at the target name is refused, because the final move would either fail or replace
    // the folder.
    if (target.empty() || IsFolder(target)) {
        return false;
    }
    std::wstring temporaryName;
    UniqueHandle file = CreateTemporaryBeside(target, temporaryName);
    if (!file) {
        return false;
    }
    // Flushing first puts the data on disk before the name points at it. The handle is closed
    // next, because MoveFileExW cannot move a file that is still open without sharing.
    bool written = WriteAll(file.Get(), bytes) && ::FlushFileBuffers(file.Get());
    file.Reset();
    // Replacing in one move means readers see either the old content or the new, never half a
    // file. With write-through, the call returns only after the move is on disk.
    if (written && ::MoveFileExW(temporaryName.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    ::DeleteFileW(temporaryName.c_str());
    return false;
}

bool Win32FileSystem::AppendToFile(const std::string& path, const std::string& bytes) {
    const std::wstring target = Wide(path);
    if (target.empty()) {
        return false;
    }
    // Append-only access: every write lands at the end, whatever another
    // writer did in between.
    UniqueHandle file(::CreateFileW(target.c_str(), FILE_APPEND_DATA,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    // OPEN_ALWAYS creates a missing file but not missing folders. Empty bytes give true once the
    // file has opened.
    return file && WriteAll(file.Get(), bytes);
}

}  // namespace fw::win32
