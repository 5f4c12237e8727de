/*
 * Reads Steam's library list and an app manifest through ReadKeyValueText, finds the named top
 * block, and pulls out the library paths or the install folder name. Both give nothing when the
 * text is unreadable or the block is missing, and both turn UTF-8 values into the system's text
 * before returning them.
 */
#include "game/steam_library.h"

#include "common/text.h"
#include "common/utf8.h"
#include "game/key_value_text.h"

namespace fw {

namespace {

// The block the file is named after, whatever else stands at its top.
const KeyValueNode* TopBlock(const std::vector<KeyValueNode>& top, std::string_view name) {
    // The first matching block in file order; a plain value of that key is passed over.
    for (const KeyValueNode& node : top) {
        if (node.block && EqualsIgnoreCase(node.key, name)) {
            return &node;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> SteamLibraryFolders(std::string_view libraryFoldersText) {
    std::vector<std::string> folders;
    const auto top = ReadKeyValueText(libraryFoldersText);
    if (!top) {
        return folders;
    }
    const KeyValueNode* list = TopBlock(*top, "libraryfolders");
    if (list == nullptr) {
        return folders;
    }
    for (const KeyValueNode& entry : list->children) {
        // Numbered entries only: the older file also holds "TimeNextStatsReport"
        // and "ContentStatsID" at this level.
        if (!IsDecimalDigits(entry.key)) {
            continue;
        }
        const std::string* path = nullptr;
        if (entry.block) {
            // A "path" given as a block is ignored, and the entry is skipped.
            if (const KeyValueNode* p = entry.Child("path"); p != nullptr && !p->block) {
                path = &p->value;
            }
        } else {
            path = &entry.value;
        }
        if (path == nullptr || path->empty()) {
            continue;
        }
        folders.push_back(Cp1252FromUtf8(*path));
        // Checked after each push, so at most 64 folders come back; duplicate paths are kept as
        // written.
        if (folders.size() == kMaxSteamLibraries) {
            break;
        }
    }
    return folders;
}

std::optional<std::string> SteamInstallDirName(std::string_view appManifestText) {
    const auto top = ReadKeyValueText(appManifestText);
    if (!top) {
        return std::nullopt;
    }
    const KeyValueNode* state = TopBlock(*top, "AppState");
    if (state == nullptr) {
        return std::nullopt;
    }
    const KeyValueNode* dir = state->Child("installdir");
    if (dir == nullptr || dir->block) {
        return std::nullopt;
    }
    // Checked after conversion, so the tests see the name as it will be used.
    const std::string name = Cp1252FromUtf8(dir->value);
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("\\/:*?\"<>|") != std::string::npos) {
        return std::nullopt;
    }
    for (unsigned char c : name) {
        // Control bytes below 0x20 are refused; bytes from 0x80 up pass.
        if (c < 0x20) {
            return std::nullopt;
        }
    }
    return name;
}

}  // namespace fw
