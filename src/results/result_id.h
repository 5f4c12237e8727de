#pragma once
// What names one result wherever its file goes: a random identifier made when
// the run finished, or, for a file that has none, the hash of its bytes. Every
// program that files results away (the results hub among them) uses these
// rules, so that the same result is always known by the same name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/random_source.h"
#include "results/result_record.h"

namespace fw {

// Sixteen bytes as random-UUID text: lower-case hexadecimal in groups of
// 8-4-4-4-12, with the version digit 4 and the variant bits 10 set over the
// bytes given.
std::string UuidV4Text(std::array<std::uint8_t, 16> bytes);

// A new result's identifier from the system's random bytes; nothing when the
// system gave none (the result then goes without one).
std::optional<std::string> NewResultId(RandomSource& random);

// The identifier as it is kept: in lower case. Nothing when the text is not
// 8-4-4-4-12 hexadecimal digits with hyphens between the groups.
std::optional<std::string> NormalisedResultId(std::string_view text);

// The SHA-256 of a result file's bytes exactly as they are, as 64 lower-case
// hexadecimal digits: the name of a file without an identifier.
std::string ResultContentHash(std::string_view fileBytes);

// What a result is known by: its identifier, or the hash of its file's bytes
// when it has none. The two never look alike (36 characters with hyphens
// against 64 hexadecimal digits).
std::string ResultKey(const ResultRecord& record, std::string_view fileBytes);

}  // namespace fw
