/*
 * Builds and checks the text that names a result. Sixteen random bytes become version-4 UUID text,
 * and outside text is checked against the same 8-4-4-4-12 shape and lowered. A record without an
 * identifier falls back to the SHA-256 of its file's exact bytes.
 */
#include "results/result_id.h"

#include <cstddef>
#include <span>

#include "update/sha256.h"

namespace fw {
namespace {

constexpr std::size_t kIdLength = 36;

bool IsHyphenPlace(std::size_t at) {
    return at == 8 || at == 13 || at == 18 || at == 23;
}

}  // namespace

std::string UuidV4Text(std::array<std::uint8_t, 16> bytes) {
    // Example: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes 0xBF. So the thirteenth hex
    // digit is always 4, and the seventeenth is one of 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard's variant
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(kIdLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A hyphen before bytes 4, 6, 8 and 10 lands at text offsets 8, 13, 18 and 23, the places
        // IsHyphenPlace checks.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<std::string> NewResultId(RandomSource& random) {
    std::array<std::uint8_t, 16> bytes{};
    if (!random.Fill(std::span<std::uint8_t>(bytes))) {
        return std::nullopt;
    }
    return UuidV4Text(bytes);
}

std::optional<std::string> NormalisedResultId(std::string_view text) {
    // Only length, hyphen places and hex digits are checked, so any digit is accepted where
    // version and variant sit.
    if (text.size() != kIdLength) {
        return std::nullopt;
    }
    std::string id(text);
    for (std::size_t at = 0; at < id.size(); ++at) {
        char& c = id[at];
        if (IsHyphenPlace(at)) {
            if (c != '-') {
                return std::nullopt;
            }
        } else if (c >= 'A' && c <= 'F') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return std::nullopt;
        }
    }
    return id;
}

std::string ResultContentHash(std::string_view fileBytes) {
    return Sha256Hex(fileBytes);
}

std::string ResultKey(const ResultRecord& record, std::string_view fileBytes) {
    // An empty resultId makes the key the hash, so any byte changed in such a file changes its
    // key.
    return record.resultId.empty() ? ResultContentHash(fileBytes) : record.resultId;
}

}  // namespace fw
