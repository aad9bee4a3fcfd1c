// Byte rules of the six modes, compiled into two 256-byte tables per mode
// so that the inner loop is a look-up.
#include "qlxlat/recode.h"

#include "qlxlat/letter_table.h"

namespace xlat {

namespace {

const char* const kModeNames[] = {
    "... to ...",       "KOI7-SISO to ALT", "KOI7-2 to ALT",
    "KOI8 to ALT",      "ALT to KOI7-SISO", "ALT to KOI8",
};

bool known_mode(int mode)
{
    return mode >= mode_copy && mode <= mode_alt_to_koi8;
}

// The byte a table entry starts from: -l folds form feed into line feed
// before any mode looks at the byte.
uint8_t source_byte(int b, bool form_feed_to_line_feed)
{
    if (form_feed_to_line_feed && b == kFormFeed)
        return kLineFeed;
    return static_cast<uint8_t>(b);
}

// The KOI7 byte read inside the Cyrillic half names the KOI8 letter with
// bit 7 set.
uint8_t koi7_letter_to_alt(uint8_t b)
{
    return koi8_to_alt_byte(static_cast<uint8_t>(b | 0x80));
}

void fill_tables(Recoder& r, bool lf)
{
    for (int i = 0; i < 256; ++i) {
        const uint8_t b = source_byte(i, lf);
        uint8_t plain = b;
        uint8_t shifted = b;
        switch (r.mode) {
        case mode_koi7siso_to_alt:
            if (b >= 0x40 && b <= 0x7F)
                shifted = koi7_letter_to_alt(b);
            break;
        case mode_koi72_to_alt:
            // KOI7-2 replaces the lower-case Latin letters (and ` { | } ~ DEL)
            if (b >= 0x60 && b <= 0x7F)
                plain = koi7_letter_to_alt(b);
            break;
        case mode_koi8_to_alt:
            if (b & 0x80)
                plain = koi8_to_alt_byte(b);
            break;
        case mode_alt_to_koi7siso:
            // Every byte with bit 7 set goes out in the Cyrillic half: a
            // letter as its KOI8 code (yo, which KOI7 lacks, as ye),
            // anything else (box drawing) as itself, both with bit 7
            // cleared.
            if (b & 0x80) {
                uint8_t k = alt_to_koi8_byte(alt_yo_as_ye(b));
                if (k > 0x80)
                    k = static_cast<uint8_t>(k - 0x80);
                shifted = k;
            }
            break;
        case mode_alt_to_koi8:
            if (b & 0x80)
                plain = alt_to_koi8_byte(b);
            break;
        default:
            break;
        }
        r.plain[i] = plain;
        r.in_shift[i] = shifted;
    }
}

std::size_t recode_stateless(const Recoder& r, const uint8_t* in, std::size_t n, uint8_t* out)
{
    std::size_t o = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t b = in[i];
        // Written unconditionally, kept only when b is not NUL: no branch
        // in the common path.
        out[o] = r.plain[b];
        o += (b != 0);
    }
    return o;
}

std::size_t read_koi7siso(Recoder& r, const uint8_t* in, std::size_t n, uint8_t* out)
{
    std::size_t o = 0;
    bool shifted = r.shifted;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t b = in[i];
        if (b == 0)
            continue;
        if (b == kShiftOut) {
            shifted = true;
        } else if (b == kShiftIn) {
            shifted = false;
        } else {
            out[o++] = shifted ? r.in_shift[b] : r.plain[b];
        }
    }
    r.shifted = shifted;
    return o;
}

std::size_t write_koi7siso(Recoder& r, const uint8_t* in, std::size_t n, uint8_t* out)
{
    std::size_t o = 0;
    bool shifted = r.shifted;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t b = in[i];
        if (b == 0)
            continue;
        if (b & 0x80) {
            if (!shifted) {
                out[o++] = kShiftOut;
                shifted = true;
            }
            out[o++] = r.in_shift[b];
        } else {
            // Only letters and the other bytes of 0x40-0x7F switch back to
            // the Latin half: digits, blanks, punctuation and control
            // bytes read the same in both halves.
            if (shifted && b >= 0x40) {
                out[o++] = kShiftIn;
                shifted = false;
            }
            out[o++] = r.plain[b];
        }
    }
    r.shifted = shifted;
    return o;
}

}  // namespace

const char* mode_display_name(int mode)
{
    return kModeNames[known_mode(mode) ? mode : mode_copy];
}

void recoder_init(Recoder& recoder, int mode, bool form_feed_to_line_feed)
{
    recoder.mode = known_mode(mode) ? mode : mode_copy;
    recoder.shifted = false;
    fill_tables(recoder, form_feed_to_line_feed);
}

std::size_t recode_bytes(Recoder& recoder, const uint8_t* in, std::size_t n, uint8_t* out)
{
    switch (recoder.mode) {
    case mode_koi7siso_to_alt:
        return read_koi7siso(recoder, in, n, out);
    case mode_alt_to_koi7siso:
        return write_koi7siso(recoder, in, n, out);
    default:
        return recode_stateless(recoder, in, n, out);
    }
}

std::size_t recode_finish(Recoder& recoder, uint8_t* out)
{
    if (recoder.mode == mode_alt_to_koi7siso && recoder.shifted) {
        recoder.shifted = false;
        out[0] = kShiftIn;
        return 1;
    }
    return 0;
}

}  // namespace xlat
