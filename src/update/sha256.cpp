/*
 * Computes SHA-256 incrementally. Update gathers bytes into a block buffer and hands each full
 * block to Compress, which mixes it into the eight-word state. Finish appends padding and the bit
 * length, reads the state out big-endian and resets the hasher for reuse. HexDigest and Sha256Hex
 * wrap this for lower-case hexadecimal output.
 */
#include "update/sha256.h"

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Every caller here passes 2 to 25, so neither shift is by 32, which would be undefined for a
// 32-bit value.
constexpr std::uint32_t RotateRight(std::uint32_t value, int bits) {
    return (value >> bits) | (value << (32 - bits));
}

}  // namespace

void Sha256::Reset() {
    state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    buffered_ = 0;
    totalBytes_ = 0;
}

void Sha256::Compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    // Reads the block as 16 big-endian words: bytes 01 02 03 04 give 0x01020304.
    for (int i = 0; i < 16; ++i) {
        w[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
               (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
    }
    // Expands the 16 words to 64, each built from four earlier ones; unsigned addition wraps
    // modulo 2^32 as the algorithm needs.
    for (int i = 16; i < 64; ++i) {
        std::uint32_t s0 =
            RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        std::uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // Works on copies and adds them back after all 64 rounds, so each block builds on the result
    // of the one before.
    auto [a, b, c, d, e, f, g, h] = state_;
    for (int i = 0; i < 64; ++i) {
        std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        std::uint32_t choice = (e & f) ^ (~e & g);
        std::uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
        std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        std::uint32_t t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::Update(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    totalBytes_ += left;
    // Tops up a partly filled buffer first; if this input still does not fill it, everything waits
    // for the next call.
    if (buffered_ > 0) {
        std::size_t take = std::min(left, buffer_.size() - buffered_);
        std::memcpy(buffer_.data() + buffered_, data, take);
        buffered_ += take;
        data += take;
        left -= take;
        if (buffered_ < buffer_.size()) {
            return;
        }
        Compress(buffer_.data());
        buffered_ = 0;
    }
    // Full blocks are compressed straight from the input without copying; only the tail shorter
    // than a block is kept.
    while (left >= buffer_.size()) {
        Compress(data);
        data += buffer_.size();
        left -= buffer_.size();
    }
    std::memcpy(buffer_.data(), data, left);
    buffered_ = left;
}

Sha256::Digest Sha256::Finish() {
    const std::uint64_t totalBits = totalBytes_ * 8;
    // Padding: one set bit, zeros up to 56 bytes into a block, then the length.
    std::array<std::uint8_t, 72> padding{};
    padding[0] = 0x80;
    // With 10 bytes buffered, 46 padding bytes plus 8 length bytes end the block at 64. With 60
    // buffered there is no room for the length, so 60 padding bytes spill into a second block:
    // 60+60+8 = 128.
    std::size_t padLength = (buffered_ < 56) ? 56 - buffered_ : 120 - buffered_;
    for (int i = 0; i < 8; ++i) {
        padding[padLength + i] = static_cast<std::uint8_t>(totalBits >> (56 - 8 * i));
    }
    // This goes through Update, so totalBytes_ grows here too; totalBits was taken beforehand so
    // the padding is not counted.
    Update(std::string_view(reinterpret_cast<const char*>(padding.data()), padLength + 8));
    Digest digest{};
    for (std::size_t i = 0; i < state_.size(); ++i) {
        digest[4 * i] = static_cast<std::uint8_t>(state_[i] >> 24);
        digest[4 * i + 1] = static_cast<std::uint8_t>(state_[i] >> 16);
        digest[4 * i + 2] = static_cast<std::uint8_t>(state_[i] >> 8);
        digest[4 * i + 3] = static_cast<std::uint8_t>(state_[i]);
    }
    // Clears the state so the same object can hash a new input.
    Reset();
    return digest;
}

std::string HexDigest(const Sha256::Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::string Sha256Hex(std::string_view bytes) {
    Sha256 hash;
    hash.Update(bytes);
    return HexDigest(hash.Finish());
}

}  // namespace fw
