// libFuzzer target over Steam's key-value files (the library list and a game's
// manifest), which another program writes and anyone can damage: whatever
// the bytes, the reader stops at its limits; what it reads, written again
// with quotes and escapes, reads back to the same entries; the library list
// never gives more folders than are looked at, and the manifest never gives a
// folder name that leads out of steamapps\common\.
// Input: the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/key_value_text.h"
#include "game/steam_library.h"

namespace {

using fw::fuzz::Check;

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

void Write(const std::vector<fw::KeyValueNode>& nodes, std::string& out) {
    for (const fw::KeyValueNode& node : nodes) {
        out += Quoted(node.key);
        if (node.block) {
            out += "\n{\n";
            Write(node.children, out);
            out += "}\n";
        } else {
            out += "\t" + Quoted(node.value) + "\n";
        }
    }
}

bool Same(const std::vector<fw::KeyValueNode>& a, const std::vector<fw::KeyValueNode>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].value != b[i].value || a[i].block != b[i].block ||
            !Same(a[i].children, b[i].children)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto nodes = fw::ReadKeyValueText(text)) {
        std::string written;
        Write(*nodes, written);
        auto again = fw::ReadKeyValueText(written);
        Check(again.has_value(), "written entries do not read back");
        Check(Same(*nodes, *again), "written entries read back different");
    }

    Check(fw::SteamLibraryFolders(text).size() <= fw::kMaxSteamLibraries,
          "more library folders than are looked at");
    if (auto name = fw::SteamInstallDirName(text)) {
        Check(!name->empty(), "an empty folder name");
        Check(*name != "." && *name != "..", "a folder name that leads up");
        Check(name->find_first_of("\\/:") == std::string::npos, "a folder name that is a path");
    }
    return 0;
}
