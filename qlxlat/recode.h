// The six recoding modes and the byte stream recoder.
//
// A file is recoded byte by byte: NUL bytes are dropped in every mode, with
// -l a form feed becomes a line feed, then the mode's rule turns the byte
// into nothing (SO and SI read in KOI7-SISO), one byte, or two (ALT to
// KOI7-SISO puts SO or SI in front of the byte that switches halves).  The
// recoder carries the shift state from one block of a file to the next.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xlat {

enum XlatMode : int {
    mode_copy = 0,             // no mode option: bytes are copied
    mode_koi7siso_to_alt = 1,  // -a
    mode_koi72_to_alt = 2,     // -7
    mode_koi8_to_alt = 3,      // -8
    mode_alt_to_koi7siso = 4,  // -s
    mode_alt_to_koi8 = 5,      // -k
};

inline constexpr uint8_t kShiftOut = 0x0E;  // SO: Cyrillic half follows
inline constexpr uint8_t kShiftIn = 0x0F;   // SI: Latin half follows
inline constexpr uint8_t kFormFeed = 0x0C;
inline constexpr uint8_t kLineFeed = 0x0A;

// The name of the mode in the progress window ("KOI8 to ALT", ...).
const char* mode_display_name(int mode);

struct Recoder {
    int mode = mode_copy;
    bool shifted = false;  // SO seen (reading KOI7-SISO) or written (writing it)
    // What one byte becomes: outside the shift (or in a stateless mode)
    // and inside it.  The entries of byte 0 are never kept: NUL bytes are
    // dropped.
    uint8_t plain[256] = {};
    uint8_t in_shift[256] = {};
};

void recoder_init(Recoder& recoder, int mode, bool form_feed_to_line_feed);

// Recodes n bytes into out, which must hold 2 * n bytes; returns how many
// bytes were written.
std::size_t recode_bytes(Recoder& recoder, const uint8_t* in, std::size_t n, uint8_t* out);

// The end of the file: in KOI7-SISO output an open shift is closed with SI.
// out must hold 1 byte; returns 0 or 1.
std::size_t recode_finish(Recoder& recoder, uint8_t* out);

}  // namespace xlat
