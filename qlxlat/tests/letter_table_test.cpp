// The letter table read both ways.
#include <gtest/gtest.h>

#include <set>

#include "qlxlat/letter_table.h"

namespace {

using xlat::alt_to_koi8_byte;
using xlat::koi8_to_alt_byte;

struct LetterCase {
    const char* letter;
    uint8_t alt;
    uint8_t koi8;
};

// Letters from both ends of each half and the ones whose KOI8 place is
// furthest from alphabet order.
const LetterCase kLetters[] = {
    {"а", 0xA0, 0xC1}, {"в", 0xA2, 0xD7}, {"п", 0xAF, 0xD0}, {"р", 0xE0, 0xD2},
    {"ц", 0xE6, 0xC3}, {"ю", 0xEE, 0xC0}, {"я", 0xEF, 0xD1}, {"А", 0x80, 0xE1},
    {"Ж", 0x86, 0xF6}, {"П", 0x8F, 0xF0}, {"Ъ", 0x9A, 0xFF}, {"Ю", 0x9E, 0xE0},
    {"Я", 0x9F, 0xF1}, {"ё", 0xF1, 0xA3}, {"Ё", 0xF0, 0xB3},
};

TEST(LetterTable, LettersConvertBothWays)
{
    for (const LetterCase& c : kLetters) {
        EXPECT_EQ(alt_to_koi8_byte(c.alt), c.koi8) << c.letter;
        EXPECT_EQ(koi8_to_alt_byte(c.koi8), c.alt) << c.letter;
    }
}

TEST(LetterTable, EveryKoi8LetterHasItsOwnAltLetter)
{
    // KOI8 0xC0-0xFF are the 64 letters other than yo; each maps to a
    // different code page 866 letter that maps back.
    std::set<uint8_t> seen;
    for (int b = 0xC0; b <= 0xFF; ++b) {
        const uint8_t alt = koi8_to_alt_byte(static_cast<uint8_t>(b));
        const bool is_alt_letter = (alt >= 0x80 && alt <= 0xAF) || (alt >= 0xE0 && alt <= 0xEF);
        EXPECT_TRUE(is_alt_letter) << std::hex << b;
        EXPECT_EQ(alt_to_koi8_byte(alt), b) << std::hex << b;
        seen.insert(alt);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(LetterTable, BytesThatAreNoLettersStay)
{
    // KOI8 pseudographics around its yo letters, code page 866 box
    // drawing and the signs after its yo letters, ASCII and byte 0.
    const uint8_t kKoi8Kept[] = {0x00, 0x41, 0x7F, 0x80, 0xA2, 0xA4, 0xB2, 0xB4, 0xBF};
    for (uint8_t b : kKoi8Kept)
        EXPECT_EQ(koi8_to_alt_byte(b), b) << std::hex << int(b);
    const uint8_t kAltKept[] = {0x00, 0x61, 0xB0, 0xB3, 0xC4, 0xCD, 0xDA, 0xDF, 0xF2, 0xF7, 0xFF};
    for (uint8_t b : kAltKept)
        EXPECT_EQ(alt_to_koi8_byte(b), b) << std::hex << int(b);
}

TEST(LetterTable, YoStandsInItsAlphabetPlace)
{
    EXPECT_EQ(xlat::letter_table[6].alt, 0xF1);
    EXPECT_EQ(xlat::letter_table[6].koi8, 0xA3);
    EXPECT_EQ(xlat::letter_table[39].alt, 0xF0);
    EXPECT_EQ(xlat::letter_table[39].koi8, 0xB3);
}

TEST(LetterTable, SevenBitCodesSpellYoAsYe)
{
    // KOI7 has no yo: its letters are KOI8 0xC0-0xFF without bit 7.
    EXPECT_EQ(xlat::alt_yo_as_ye(0xF1), 0xA5);
    EXPECT_EQ(xlat::alt_yo_as_ye(0xF0), 0x85);
    for (int b = 0; b < 256; ++b) {
        if (b == 0xF0 || b == 0xF1)
            continue;
        EXPECT_EQ(xlat::alt_yo_as_ye(static_cast<uint8_t>(b)), b) << std::hex << b;
    }
}

}  // namespace
