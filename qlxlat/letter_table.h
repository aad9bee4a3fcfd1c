// The Cyrillic letter table shared by every KOI mode of the recoder.
//
// One table of (code page 866 byte, KOI8 byte) pairs, read in either
// direction: the 33 lower-case letters in alphabet order, the 33 upper-case
// ones, then two (0, 0) pairs that no search ever reaches.  Yo stands in
// its alphabet place, with KOI8's own codes for it (0xA3, 0xB3), which lie
// outside KOI8's block of the other letters.  The 7-bit codes are derived
// from KOI8: KOI7-2 and the shifted half of KOI7-SISO are KOI8 with bit 7
// cleared, so they have no yo; a text written in them spells it as ye.
#pragma once

#include <cstdint>

namespace xlat {

struct LetterPair {
    uint8_t alt;   // code page 866 byte
    uint8_t koi8;  // KOI8 byte
};

inline constexpr int kLetterPairs = 68;
// Where yo and capital yo stand; ye is the letter in front of each.
inline constexpr int kSmallYo = 6;
inline constexpr int kCapitalYo = 39;

extern const LetterPair letter_table[kLetterPairs];

// The code page 866 byte of KOI8 byte b: the first pair whose KOI8 byte is
// b gives its partner; a byte that is no letter comes back unchanged.
uint8_t koi8_to_alt_byte(uint8_t b);

// The KOI8 byte of code page 866 byte b, the same way round.
uint8_t alt_to_koi8_byte(uint8_t b);

// Code page 866 byte b with yo and capital yo turned into ye and capital
// ye, for the 7-bit codes that lack them; any other byte unchanged.
uint8_t alt_yo_as_ye(uint8_t b);

}  // namespace xlat
