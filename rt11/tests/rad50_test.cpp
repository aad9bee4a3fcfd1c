#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rt11/rad50.h"

namespace {

struct PackCase {
    const char* text;
    std::vector<uint16_t> words;
};

TEST(Rad50Pack, GivesTheWordsOfEachGroupOfThree)
{
    const PackCase cases[] = {
        {"ABC", {0x0693}},
        {"abc", {0x0693}},                      // lower case packs as upper case
        {"V5A", {0x8EF9}},
        {"EMPTY FIL", {0x2158, 0x80E8, 0x26F4}},
        {"A.B", {0x0ACA}},                      // a dot inside a group codes as 29
        {".MAC", {0x516B}},                     // a leading dot is passed over
        {"AB.", {0x06AD}},                      // ... and one inside the group is 29
        {"ABC.", {0x0693}},                     // a dot at the very end gives no word
        {"A", {0x0640}},                        // missing codes are blanks
        {"$9 ", {27 * 1600 + 39 * 40}},
        {"A_B", {1 * 1600 + 29 * 40 + 2}},      // any other byte is 29
        {"\xC1\xA0\x80", {1 * 1600 + 0 * 40 + 29}},  // bit 7 ignored: 0xC1 is A, 0xA0 a blank
        {"", {}},
    };
    for (const PackCase& c : cases) {
        std::array<uint16_t, 4> words{0, 0, 0, 0};
        const std::size_t written = rad50_pack(c.text, words);
        ASSERT_EQ(written, c.words.size()) << c.text;
        for (std::size_t i = 0; i < written; ++i)
            EXPECT_EQ(words[i], c.words[i]) << c.text << " word " << i;
        for (std::size_t i = written; i < words.size(); ++i)
            EXPECT_EQ(words[i], 0) << c.text << " touched word " << i;
    }
}

TEST(Rad50Pack, NeverWritesBeyondTheGivenWords)
{
    std::array<uint16_t, 3> words{0, 0, 0xBEEF};
    EXPECT_EQ(rad50_pack("ABCDEFGHIJKL", std::span<uint16_t>(words.data(), 2)), 2u);
    EXPECT_EQ(words[2], 0xBEEF);
}

struct UnpackCase {
    std::vector<uint16_t> words;
    const char* text;
};

TEST(Rad50Unpack, KeepsInnerBlanksAndDropsTrailingOnes)
{
    const UnpackCase cases[] = {
        {{0x0640}, "A"},
        {{0}, ""},
        {{0x0693}, "ABC"},
        {{0x2158, 0x80E8, 0x26F4}, "EMPTY FIL"},  // an inner blank stays
        {{0x8EF9}, "V5A"},
        {{27 * 1600 + 28 * 40 + 29}, "$.@"},
        {{30 * 1600 + 35 * 40 + 39}, "059"},
        {{0x0693, 0x0693}, "ABCABC"},
        {{1600 * 1 + 0 + 2}, "A B"},
        {{0 + 3 * 40 + 12}, " CL"},              // a type with a leading blank
        {{0x0693, 0}, "ABC"},                    // a blank second word is trailing
        {{0, 0x0693}, "   ABC"},
        {{64000}, ""},                           // first code 40 decodes as the end
        {{65535}, ""},
        {{0x0693, 64000, 0x0693}, "ABC"},
        {{0x0693, 0x0693, 0x0693, 0x0693, 0x0693}, "ABCABCABCABCABC"},
        {{0x0693, 0x0693, 0x0693, 0x0693, 0x0640}, "ABCABCABCABCA"},
    };
    for (const UnpackCase& c : cases) {
        EXPECT_EQ(rad50_unpack(c.words), c.text);
        // Into a text that held something longer: the same text.
        std::string into = "a longer text that was there before";
        rad50_unpack_into(c.words, into);
        EXPECT_EQ(into, c.text);
    }
}

TEST(Rad50, EveryPackableNameRoundTrips)
{
    const char* names[] = {"SWAP", "RT11SJ", "A1B2C3", "$SYS", "Z", "ZZZZZZ", "000000"};
    for (const char* name : names) {
        std::array<uint16_t, 2> words{0, 0};
        rad50_pack(name, words);
        EXPECT_EQ(rad50_unpack(words), name);
    }
}

}  // namespace
