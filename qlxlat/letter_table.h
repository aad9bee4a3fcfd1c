// The Cyrillic letter table shared by every KOI mode of the recoder.
//
// One table of (code page 866 byte, KOI8 byte) pairs, read in either
// direction: the 33 lower-case letters in alphabet order, the 33 upper-case
// ones, then two (0, 0) pairs that no search ever reaches.  The positions of
// yo in the alphabet hold ye again, so yo is never converted either way.
// The 7-bit codes are derived from KOI8: KOI7-2 and the shifted half of
// KOI7-SISO are KOI8 with bit 7 cleared.
#pragma once

#include <cstdint>

namespace xlat {

struct LetterPair {
    uint8_t alt;   // code page 866 byte
    uint8_t koi8;  // KOI8 byte
};

inline constexpr int kLetterPairs = 68;

extern const LetterPair letter_table[kLetterPairs];

// The code page 866 byte of KOI8 byte b: the first pair whose KOI8 byte is
// b gives its partner; a byte that is no letter comes back unchanged.
uint8_t koi8_to_alt_byte(uint8_t b);

// The KOI8 byte of code page 866 byte b, the same way round.
uint8_t alt_to_koi8_byte(uint8_t b);

}  // namespace xlat
