/*
 * Derives result ids by hashing an identity behind a fixed prefix and keeping 24 hex digits. Rig
 * tokens come from 32 operating-system random bytes written as 64 hex digits, and are stored as
 * their hash. Also checks the shape of ids and tokens, and compares secrets without stopping at
 * the first mismatch.
 */
#include "hub/hub_ids.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "update/sha256.h"

namespace fw::hub {
namespace {

bool IsHexDigits(std::string_view text, std::size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string HubIdFor(std::string_view identity) {
    return Sha256Hex(std::string("framewright-hub result ") + std::string(identity))
        .substr(0, kHubIdLength);
}

bool LooksLikeHubId(std::string_view text) {
    return IsHexDigits(text, kHubIdLength);
}

std::string NewToken() {
    std::array<std::uint8_t, 32> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may fill fewer bytes than asked, so the loop advances by what it got. EINTR
        // means a signal cut the call short, and the call is retried.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the operating system gave no random bytes");
        }
        filled += static_cast<std::size_t>(got);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (const std::uint8_t b : bytes) {
        // Each byte gives two digits, high nibble first: 0xA7 becomes "a7".
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

std::string TokenHash(std::string_view token) {
    return Sha256Hex(token);
}

bool LooksLikeToken(std::string_view text) {
    return IsHexDigits(text, 64);
}

bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Every byte pair is visited and the differences are ORed together, so the loop's length does
    // not depend on where the texts differ.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace fw::hub
