/*
 * Checks how result records get their identity. UuidV4Text prints sixteen bytes as lowercase hex
 * in the 8-4-4-4-12 groups while setting the version and variant bits, and NewResultId feeds it
 * bytes drawn from a random source. NormalisedResultId accepts that grouped form and lowercases
 * it. ResultContentHash is the hex SHA-256 of the raw bytes, and ResultKey takes the record's
 * identifier when one is set, otherwise that hash.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "fakes/fake_random_source.h"
#include "results/result_id.h"
#include "results/result_record.h"

namespace fw {
namespace {

// Builds the sequence first, first + step, first + 2 step and so on, reduced modulo 256 by the
// cast; Bytes(0xA0, 1) gives a0 through af and Bytes(0xFF, 0) gives sixteen ff bytes.
std::array<std::uint8_t, 16> Bytes(std::uint8_t first, std::uint8_t step) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + step * i);
    }
    return bytes;
}

// Byte 6 keeps its low half byte under a 4, and byte 8 keeps its low six bits under the bits 10.
// With Bytes(0x00, 1), byte 6 (0x06) prints as 46 and byte 8 (0x08) as 88. With all bytes 0xFF,
// byte 8 prints as bf.
TEST(UuidV4Text, GroupsTheBytesAndMarksVersionAndVariant) {
    struct Case {
        std::array<std::uint8_t, 16> bytes;
        const char* text;
    };
    const Case cases[] = {
        // The version's half byte becomes 4, the variant's two bits 10.
        {Bytes(0x00, 1), "00010203-0405-4607-8809-0a0b0c0d0e0f"},
        {Bytes(0xFF, 0), "ffffffff-ffff-4fff-bfff-ffffffffffff"},
        {Bytes(0x00, 0), "00000000-0000-4000-8000-000000000000"},
        {Bytes(0xA0, 1), "a0a1a2a3-a4a5-46a7-a8a9-aaabacadaeaf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UuidV4Text(c.bytes), c.text);
    }
}

TEST(NewResultId, TakesItsBytesFromTheSystemAndDiffersEachTime) {
    testing::FakeRandomSource random;
    // Each call makes one request of the source, and this source answers the two requests
    // differently; the second text, 10 through 1f, carries the same version and variant marks.
    const auto first = NewResultId(random);
    const auto second = NewResultId(random);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, "00010203-0405-4607-8809-0a0b0c0d0e0f");
    EXPECT_EQ(*second, "10111213-1415-4617-9819-1a1b1c1d1e1f");
    EXPECT_EQ(random.requests, 2);
    // A new identifier is already in the normalised form, so normalising gives it back unchanged.
    EXPECT_EQ(NormalisedResultId(*first), first);
}

TEST(NewResultId, NoneWhenTheSystemGivesNoRandomBytes) {
    testing::FakeRandomSource random;
    random.fails = true;
    EXPECT_FALSE(NewResultId(random));
}

// Upper case comes back lower, and the version and variant digits are not checked. Refused are the
// empty text, one digit short or one over, no hyphens, an underscore or a doubled hyphen, braces,
// a non-hex letter and a trailing non-ASCII byte.
TEST(NormalisedResultId, AcceptsOnlyTheGroupedHexadecimalForm) {
    struct Case {
        const char* text;
        const char* kept;  // nullptr: refused
    };
    const Case cases[] = {
        {"0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b", "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b"},
        {"0F8E3B6C-2A41-4D9E-9B7A-5C1D2E3F4A5B", "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b"},
        // Another writer's identifier of another UUID version still names a result.
        {"0f8e3b6c-2a41-1d9e-cb7a-5c1d2e3f4a5b", "0f8e3b6c-2a41-1d9e-cb7a-5c1d2e3f4a5b"},
        {"", nullptr},
        {"0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5", nullptr},
        {"0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b0", nullptr},
        {"0f8e3b6c2a414d9e9b7a5c1d2e3f4a5b", nullptr},
        {"0f8e3b6c-2a41-4d9e-9b7a_5c1d2e3f4a5b", nullptr},
        {"0f8e3b6c-2a41-4d9e-9b7a--c1d2e3f4a5b", nullptr},
        {"{f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5}", nullptr},
        {"0f8e3b6g-2a41-4d9e-9b7a-5c1d2e3f4a5b", nullptr},
        {"0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5\xC3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto kept = NormalisedResultId(c.text);
        if (c.kept) {
            ASSERT_TRUE(kept);
            EXPECT_EQ(*kept, c.kept);
        } else {
            EXPECT_FALSE(kept);
        }
    }
}

TEST(ResultContentHash, IsTheSha256OfTheBytesAsTheyAre) {
    EXPECT_EQ(ResultContentHash(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ResultContentHash("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // No normalising: another line ending is another file.
    EXPECT_NE(ResultContentHash("{}\n"), ResultContentHash("{}\r\n"));
}

TEST(ResultKey, TheIdentifierWhenThereIsOneOtherwiseTheFilesHash) {
    ResultRecord record;
    const std::string bytes = "{\"format\": \"framewright-result\"}\n";
    // With no identifier set, the key is the 64-character hex hash of the file's bytes; once
    // resultId is set, the identifier itself is the key.
    EXPECT_EQ(ResultKey(record, bytes), ResultContentHash(bytes));
    EXPECT_EQ(ResultKey(record, bytes).size(), 64u);
    record.resultId = "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b";
    EXPECT_EQ(ResultKey(record, bytes), "0f8e3b6c-2a41-4d9e-9b7a-5c1d2e3f4a5b");
}

}  // namespace
}  // namespace fw
