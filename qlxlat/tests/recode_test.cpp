// Byte rules of the six modes, NUL removal, -l, and round trips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qlxlat/recode.h"

namespace {

using namespace xlat;

// Runs the whole input through one Recoder in a single call, then appends what recode_finish
// emits, such as the closing SI of the KOI7-SISO cases. The buffer allows two output bytes per
// input byte plus one for the finish, because shifts make the output longer than the input: the
// three bytes 0x80 0x61 0x81 come out as seven.
std::string recode(int mode, bool lf, const std::string& in)
{
    Recoder r;
    // recoder_init has to run before recode_bytes; lf selects the -l rule, under which form feed
    // becomes line feed.
    recoder_init(r, mode, lf);
    std::vector<uint8_t> out(2 * in.size() + 1);
    std::size_t n = recode_bytes(r, reinterpret_cast<const uint8_t*>(in.data()), in.size(), out.data());
    // The finish writes after the n bytes already produced, so any closing shift byte follows the
    // text.
    n += recode_finish(r, out.data() + n);
    return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

// The same, the input given in pieces of `piece` bytes: the shift state
// must carry over from one block to the next.
std::string recode_in_pieces(int mode, const std::string& in, std::size_t piece)
{
    Recoder r;
    recoder_init(r, mode, false);
    std::string result;
    // One piece needs at most 2 * piece bytes. The finish is written into the same buffer after
    // the last piece has been appended, and it uses the extra byte.
    std::vector<uint8_t> out(2 * piece + 1);
    for (std::size_t at = 0; at < in.size(); at += piece) {
        // The last piece may be shorter: 10 bytes in pieces of 4 go in as 4, 4 and 2.
        const std::size_t n = std::min(piece, in.size() - at);
        const std::size_t got = recode_bytes(r, reinterpret_cast<const uint8_t*>(in.data() + at), n, out.data());
        result.append(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got));
    }
    const std::size_t tail = recode_finish(r, out.data());
    result.append(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(tail));
    return result;
}

// Builds the string from ints, so bytes above 0x7F need no escapes and 0x00 stays in as a real
// byte.
std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s.push_back(static_cast<char>(b));
    return s;
}

// what labels a failure; lf is the -l flag.
struct ByteCase {
    const char* what;
    int mode;
    bool lf;
    std::string in;
    std::string out;
};

// Each case runs through recode on its own, so a KOI7-SISO output still in the Cyrillic half ends
// with the SI that recode_finish adds.
const ByteCase kCases[] = {
    {"8: KOI8 letters to ALT, yo and capital yo too", mode_koi8_to_alt, false,
     bytes({0xF0, 0xD2, 0xC9, 0xD7, 0xC5, 0xD4, 0x20, 0xA3, 0xB3, 0x41}),
     bytes({0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2, 0x20, 0xF1, 0xF0, 0x41})},
    {"k: hard sign to 0xFF, yo to KOI8 yo, box drawing kept", mode_alt_to_koi8, false,
     bytes({0x9A, 0xF1, 0xF0, 0xC4, 0xB3, 0xDA, 0x31}),
     bytes({0xFF, 0xA3, 0xB3, 0xC4, 0xB3, 0xDA, 0x31})},
    {"s: hard sign is 0x7F after SO", mode_alt_to_koi7siso, false, bytes({0x9A}),
     bytes({0x0E, 0x7F, 0x0F})},
    {"a: 0x7F in the Cyrillic half is the hard sign", mode_koi7siso_to_alt, false,
     bytes({0x0E, 0x7F}), bytes({0x9A})},
    {"7: 0x7F is the hard sign", mode_koi72_to_alt, false, bytes({0x7F}), bytes({0x9A})},
    {"s: blank and digit do not switch back, SI closes the file", mode_alt_to_koi7siso, false,
     bytes({0x84, 0xA0, 0x20, 0x31}), bytes({0x0E, 0x64, 0x41, 0x20, 0x31, 0x0F})},
    {"a: reads those six bytes back", mode_koi7siso_to_alt, false,
     bytes({0x0E, 0x64, 0x41, 0x20, 0x31, 0x0F}), bytes({0x84, 0xA0, 0x20, 0x31})},
    {"s: a Latin letter switches back with SI", mode_alt_to_koi7siso, false,
     bytes({0x80, 0x61, 0x81}), bytes({0x0E, 0x61, 0x0F, 0x61, 0x0E, 0x62, 0x0F})},
    {"s: Latin text alone stays as it is", mode_alt_to_koi7siso, false, "Plain text 1.",
     "Plain text 1."},
    {"s: box drawing loses bit 7 in the Cyrillic half", mode_alt_to_koi7siso, false,
     bytes({0xB3, 0xC4}), bytes({0x0E, 0x33, 0x44, 0x0F})},
    {"s: KOI7 has no yo, so yo and capital yo go out as ye", mode_alt_to_koi7siso, false,
     bytes({0xF1, 0xF0, 0xA5}), bytes({0x0E, 0x45, 0x65, 0x45, 0x0F})},
    {"a: outside SO everything stays, 0x40-0x7F converts inside", mode_koi7siso_to_alt, false,
     bytes({0x61, 0x0E, 0x61, 0x31, 0x3F, 0x0F, 0x61}), bytes({0x61, 0x80, 0x31, 0x3F, 0x61})},
    {"a: bytes with bit 7 pass unchanged", mode_koi7siso_to_alt, false, bytes({0x0E, 0xC1, 0xFF}),
     bytes({0xC1, 0xFF})},
    {"7: lower-case Latin places are upper-case Cyrillic", mode_koi72_to_alt, false,
     bytes({0x61, 0x60, 0x41, 0x5F, 0x7E}), bytes({0x80, 0x9E, 0x41, 0x5F, 0x97})},
    {"7: bytes with bit 7 set pass unchanged", mode_koi72_to_alt, false, bytes({0xC1, 0xE1}),
     bytes({0xC1, 0xE1})},
    {"8: ASCII unchanged", mode_koi8_to_alt, false, "abc XYZ 09", "abc XYZ 09"},
    {"copy: every byte but NUL", mode_copy, false, bytes({0x80, 0xFF, 0x0C, 0x0E, 0x41}),
     bytes({0x80, 0xFF, 0x0C, 0x0E, 0x41})},
    {"copy -l: form feed becomes line feed", mode_copy, true, bytes({0x41, 0x0C, 0x42}),
     bytes({0x41, 0x0A, 0x42})},
    {"8 -l", mode_koi8_to_alt, true, bytes({0x0C, 0xC1}), bytes({0x0A, 0xA0})},
    {"s -l: line feed does not switch back", mode_alt_to_koi7siso, true, bytes({0x80, 0x0C, 0x80}),
     bytes({0x0E, 0x61, 0x0A, 0x61, 0x0F})},
    {"a -l", mode_koi7siso_to_alt, true, bytes({0x0E, 0x61, 0x0C, 0x61}), bytes({0x80, 0x0A, 0x80})},
    {"k without -l keeps form feed", mode_alt_to_koi8, false, bytes({0x0C}), bytes({0x0C})},
};

TEST(Recode, ByteTables)
{
    for (const ByteCase& c : kCases)
        EXPECT_EQ(recode(c.mode, c.lf, c.in), c.out) << c.what;
}

// NUL bytes are dropped before and after a letter, and in runs of two.
TEST(Recode, NulBytesDisappearInEveryMode)
{
    const std::string in = bytes({0x00, 0x41, 0x00, 0x00, 0x31, 0x00});
    // Walks every mode number from mode_copy through mode_alt_to_koi8, with and without -l.
    for (int mode = mode_copy; mode <= mode_alt_to_koi8; ++mode) {
        EXPECT_EQ(recode(mode, false, in), "A1") << mode;
        EXPECT_EQ(recode(mode, true, in), "A1") << mode;
    }
    // inside the Cyrillic half too
    EXPECT_EQ(recode(mode_koi7siso_to_alt, false, bytes({0x0E, 0x00, 0x61, 0x00})), bytes({0x80}));
    // The NUL after the letter is dropped, but the open shift is still closed by the SI from the
    // finish.
    EXPECT_EQ(recode(mode_alt_to_koi7siso, false, bytes({0x80, 0x00})), bytes({0x0E, 0x61, 0x0F}));
}

// All 255 bytes except NUL are fed through, so every input byte is covered. NUL is left out
// because it would only vanish.
TEST(Recode, KoiSisoOutputIsSevenBit)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // Shift bytes and converted letters must all stay below 0x80, since KOI7-SISO is a 7-bit code.
    for (char ch : recode(mode_alt_to_koi7siso, false, all))
        EXPECT_LT(static_cast<uint8_t>(ch), 0x80);
}

TEST(Recode, ShiftStateCarriesAcrossBlocks)
{
    // The text mixes high bytes with a blank, a digit, Latin letters and a form feed, so the shift
    // opens and closes at several points.
    const std::string alt = bytes({0x84, 0xA0, 0x20, 0x31, 'x', 0x9A, 0x0C, 0xB3, 'Q', 0xEF});
    const std::string siso = recode(mode_alt_to_koi7siso, false, alt);
    // With a piece size of 1 there is a block boundary between every two bytes, so the shift state
    // is handed over at each SO and SI.
    for (std::size_t piece = 1; piece <= 4; ++piece) {
        EXPECT_EQ(recode_in_pieces(mode_alt_to_koi7siso, alt, piece), siso) << piece;
        // The reverse direction is compared with its own one-call result, not with alt, because
        // the box-drawing byte in alt does not come back unchanged (see kBoxBack).
        EXPECT_EQ(recode_in_pieces(mode_koi7siso_to_alt, siso, piece),
                  recode(mode_koi7siso_to_alt, false, siso))
            << piece;
    }
}

TEST(Recode, DisplayNames)
{
    EXPECT_STREQ(mode_display_name(mode_copy), "... to ...");
    EXPECT_STREQ(mode_display_name(mode_koi7siso_to_alt), "KOI7-SISO to ALT");
    EXPECT_STREQ(mode_display_name(mode_koi72_to_alt), "KOI7-2 to ALT");
    EXPECT_STREQ(mode_display_name(mode_koi8_to_alt), "KOI8 to ALT");
    EXPECT_STREQ(mode_display_name(mode_alt_to_koi7siso), "ALT to KOI7-SISO");
    EXPECT_STREQ(mode_display_name(mode_alt_to_koi8), "ALT to KOI8");
}

// A mode number outside the six is taken as the copy.
TEST(Recode, UnknownModeCopies)
{
    // This input is free of NUL, so an output equal to the input is exactly what the copy gives.
    const std::string in = "a\xE0\x0E\xC1\x0C";
    // The values tried are -1, the number just past the last mode, and 255.
    for (int mode : {-1, mode_alt_to_koi8 + 1, 255}) {
        EXPECT_STREQ(mode_display_name(mode), "... to ...") << mode;
        EXPECT_EQ(recode(mode, false, in), in) << mode;
    }
}

// A code page 866 text: every Cyrillic letter but yo, Latin, digits,
// blanks, punctuation, line ends, and box drawing.
std::string round_trip_text()
{
    std::string text = "\x8F\xE0\xA8\xA2\xA5\xE2, World 2024!\r\n";  // Привет, World 2024!
    for (int b = 0x80; b <= 0xAF; ++b)
        text.push_back(static_cast<char>(b));
    text += " 0123456789 abcxyz ABCXYZ ";
    for (int b = 0xE0; b <= 0xEF; ++b)
        text.push_back(static_cast<char>(b));
    // The box-drawing bytes used here are exactly the ones listed in kBoxBack.
    text += "\r\n\xDA\xC4\xBF \xB3 42 \xB3 \xC0\xC4\xD9 \xBA\xCD\xBB\xC9 end\r\n";  // ┌─┐ │ 42 │ └─┘ ║═╗╔
    return text;
}

// What each box-drawing byte of the text comes back as.  KOI8 has no box
// drawing of its own: the bytes stay in the KOI8 file, where 0xC0-0xFF
// and 0xB3 (capital yo) are letters, so ALT 0xC0-0xDF and 0xB3 come back
// as those letters.  KOI7-SISO
// writes them in the Cyrillic half without bit 7, so 0xB0-0xBF come back
// as digits and punctuation.
struct BoxBack {
    // The byte as written in the code page 866 text.
    uint8_t box;
    // What it reads back as after ALT to KOI8 and KOI8 to ALT.
    uint8_t after_koi8;
    // What it reads back as after ALT to KOI7-SISO and KOI7-SISO to ALT.
    uint8_t after_koi7siso;
};
// Only the box-drawing bytes of round_trip_text are listed. Any other such byte added to that text
// would also need a row here.
const BoxBack kBoxBack[] = {
    {0xB3, 0xF0, '3'},  {0xBA, 0xBA, ':'},  {0xBB, 0xBB, ';'},  {0xBF, 0xBF, '?'},
    {0xC0, 0xEE, 0xEE}, {0xC4, 0xA4, 0xA4}, {0xC9, 0xA8, 0xA8}, {0xCD, 0xAC, 0xAC},
    {0xD9, 0xEB, 0xEB}, {0xDA, 0xA7, 0xA7},
};

// Replaces each listed box byte with its expected return and leaves every other byte unchanged.
// siso selects which column is used.
std::string expected_back(const std::string& text, bool siso)
{
    std::string out = text;
    for (char& ch : out) {
        for (const BoxBack& b : kBoxBack) {
            if (static_cast<uint8_t>(ch) == b.box)
                ch = static_cast<char>(siso ? b.after_koi7siso : b.after_koi8);
        }
    }
    return out;
}

TEST(Recode, RoundTripThroughKoi8)
{
    const std::string text = round_trip_text();
    const std::string koi8 = recode(mode_alt_to_koi8, false, text);
    // The KOI8 text has to differ from the input, or a mode that only copied would also pass the
    // round trip.
    EXPECT_NE(koi8, text);
    EXPECT_EQ(recode(mode_koi8_to_alt, false, koi8), expected_back(text, false));
}

TEST(Recode, RoundTripThroughKoi7Siso)
{
    const std::string text = round_trip_text();
    const std::string siso = recode(mode_alt_to_koi7siso, false, text);
    EXPECT_EQ(recode(mode_koi7siso_to_alt, false, siso), expected_back(text, true));
}

// Both trips start from the same lower- and upper-case ye and yo.
TEST(Recode, YoSurvivesTheRoundTripThroughKoi8AndBecomesYeThroughKoi7)
{
    const std::string text = bytes({0xA5, 0xF1, 0x85, 0xF0, 0x20});  // е ё Е Ё
    // KOI8 has yo, so the text comes back byte for byte.
    EXPECT_EQ(recode(mode_koi8_to_alt, false, recode(mode_alt_to_koi8, false, text)), text);
    // KOI7 has no yo, so each yo comes back as ye of the same case.
    EXPECT_EQ(recode(mode_koi7siso_to_alt, false, recode(mode_alt_to_koi7siso, false, text)),
              bytes({0xA5, 0xA5, 0x85, 0x85, 0x20}));
}

TEST(Recode, LettersDigitsAndBlanksSurviveBothRoundTrips)
{
    std::string text;
    for (int b = 0x80; b <= 0xAF; ++b)
        text.push_back(static_cast<char>(b));
    for (int b = 0xE0; b <= 0xEF; ++b)
        text.push_back(static_cast<char>(b));
    // Without box drawing or yo, both trips have to return the text byte for byte.
    text += " Latin 123 \x8F\x90\x91 end 9";
    EXPECT_EQ(recode(mode_koi8_to_alt, false, recode(mode_alt_to_koi8, false, text)), text);
    EXPECT_EQ(recode(mode_koi7siso_to_alt, false, recode(mode_alt_to_koi7siso, false, text)), text);
}

}  // namespace
