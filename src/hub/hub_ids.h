#pragma once
// The hub's identifiers and rig tokens. A result's id is derived from what
// makes it the same result, so that a repeated upload lands on the same id
// whichever hub process takes it. Tokens are 256 random bits from the
// operating system, shown once and stored only as their SHA-256.
#include <string>
#include <string_view>

namespace fw::hub {

inline constexpr std::size_t kHubIdLength = 24;

// 24 lower-case hexadecimal digits.
std::string HubIdFor(std::string_view identity);
bool LooksLikeHubId(std::string_view text);

// 64 lower-case hexadecimal digits from getrandom(); throws std::runtime_error
// when the operating system gives no randomness.
std::string NewToken();
std::string TokenHash(std::string_view token);
bool LooksLikeToken(std::string_view text);

// Equal texts, in a time that depends only on their lengths.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace fw::hub
