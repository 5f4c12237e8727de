/*
 * Parses the update information file strictly. The whole text is first screened for size and
 * control bytes. Each line is then trimmed, comments and unknown keys are skipped, and the three
 * known keys are collected once each. An UpdateInfo is returned only when all three are present
 * and their values check out; otherwise the first error found is returned.
 */
#include "update/update_info.h"

#include "common/text.h"
#include "update/version_compare.h"

namespace fw {

namespace {

// Strips only spaces and tabs; an all-blank string gives an empty view, so "  " is treated as a
// blank line.
std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    std::size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

bool IsPlainWord(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
        if (!word) {
            return false;
        }
    }
    return true;
}

bool HasControlBytes(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Tab, CR and LF stay allowed because line splitting and trimming deal with them later;
        // DEL counts as a control byte too.
        if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

UpdateInfoParse Failed(UpdateInfoError error) {
    return UpdateInfoParse{std::nullopt, error};
}

}  // namespace

bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) {
        return false;
    }
    for (char c : text) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

UpdateInfoParse ParseUpdateInfo(std::string_view text) {
    if (text.size() > kMaxUpdateInfoBytes) {
        return Failed(UpdateInfoError::TooLarge);
    }
    // Editors on Windows like to start UTF-8 files with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    if (HasControlBytes(text)) {
        return Failed(UpdateInfoError::NotText);
    }

    std::optional<std::string> version;
    std::optional<std::string> url;
    std::optional<std::string> sha256;
    for (const std::string& rawLine : SplitLines(text)) {
        std::string_view line = TrimBlanks(rawLine);
        // Comment markers are checked only after trimming, so "  # note" is a comment too.
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        // Splits at the first "=", so the value may contain "=" itself: "url=a=b" gives key "url"
        // and value "a=b".
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return Failed(UpdateInfoError::MalformedLine);
        }
        std::string_view key = TrimBlanks(line.substr(0, equals));
        std::string_view value = TrimBlanks(line.substr(equals + 1));
        if (!IsPlainWord(key)) {
            return Failed(UpdateInfoError::MalformedLine);
        }
        std::optional<std::string>* slot = nullptr;
        if (EqualsIgnoreCase(key, "version")) {
            slot = &version;
        } else if (EqualsIgnoreCase(key, "url")) {
            slot = &url;
        } else if (EqualsIgnoreCase(key, "sha256")) {
            slot = &sha256;
        } else {
            // Unknown keys are skipped only after the plain-word check, so a malformed key still
            // rejects the whole file.
            continue;
        }
        // Two values for one key: there is no telling which one was meant.
        if (slot->has_value()) {
            return Failed(UpdateInfoError::DuplicateKey);
        }
        *slot = std::string(value);
    }

    // An empty value still counts as present here and is left to the checks that follow.
    if (!version || !url || !sha256) {
        return Failed(UpdateInfoError::MissingKey);
    }
    if (!ParseVersion(*version)) {
        return Failed(UpdateInfoError::BadVersion);
    }
    auto address = ParseWebAddress(*url);
    if (!address) {
        return Failed(UpdateInfoError::BadAddress);
    }
    if (!IsSha256Hex(*sha256)) {
        return Failed(UpdateInfoError::BadHash);
    }
    UpdateInfo info;
    info.version = *version;
    info.url = *url;
    info.address = *address;
    // Stored lower case so it compares directly with lower-case digests such as those from
    // HexDigest.
    info.sha256 = ToLowerAscii(*sha256);
    return UpdateInfoParse{std::move(info), UpdateInfoError::None};
}

}  // namespace fw
