#pragma once
// Steam keeps its library list (libraryfolders.vdf) and each game's manifest
// (appmanifest_N.acf) as key-value text: quoted keys and values, braces for
// nesting, backslash escapes inside quotes, "//" comments to the line's end.
// The files come from another program and may be damaged or hostile, so the
// reader has limits and answers "unreadable" rather than guessing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct KeyValueNode {
    std::string key;
    std::string value;                   // empty for a block
    std::vector<KeyValueNode> children;  // a block's entries, in file order
    bool block = false;

    // The first entry of that key (keys compare without regard to case, as
    // Steam's own reader does), or nothing.
    const KeyValueNode* Child(std::string_view name) const;
};

inline constexpr std::size_t kKeyValueMaxBytes = 1 << 20;
inline constexpr int kKeyValueMaxDepth = 16;
inline constexpr std::size_t kKeyValueMaxEntries = 20000;

// The entries at the top of the text (a block named by the file's first key,
// usually). Nothing when the text breaks the grammar or a limit: too large,
// nested too deep, too many entries, a quote or brace left open.
std::optional<std::vector<KeyValueNode>> ReadKeyValueText(std::string_view text);

}  // namespace fw
