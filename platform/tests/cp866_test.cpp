#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct Glyph {
    uint8_t byte;
    char32_t unicode;
};

// A sample from every region of the table, including the control-byte
// pictures that the panels use as arrows and markers.
constexpr Glyph kGlyphs[] = {
    {0x00, U' '},      {0x01, U'\u263A'}, {0x10, U'\u25BA'}, {0x16, U'\u25AC'},
    {0x18, U'\u2191'}, {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x1E, U'\u25B2'},
    {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},
    {0x7F, U'\u2302'}, {0x80, U'\u0410'}, {0x9F, U'\u042F'}, {0xA0, U'\u0430'},
    {0xAF, U'\u043F'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'},
    {0xBB, U'\u2557'}, {0xBC, U'\u255D'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'},
    {0xC4, U'\u2500'}, {0xC8, U'\u255A'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'},
    {0xD9, U'\u2518'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xDF, U'\u2580'},
    {0xE0, U'\u0440'}, {0xEF, U'\u044F'}, {0xF0, U'\u0401'}, {0xF1, U'\u0451'},
    {0xF8, U'\u00B0'}, {0xFC, U'\u2116'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
};

TEST(Cp866, KnownGlyphs) {
    for (const Glyph& g : kGlyphs) {
        EXPECT_EQ(cp866_to_unicode(g.byte), g.unicode) << "byte " << int(g.byte);
    }
}

TEST(Cp866, EveryByteExceptZeroComesBackFromItsGlyph) {
    for (int b = 1; b < 256; ++b) {
        EXPECT_EQ(unicode_to_cp866(cp866_to_unicode(static_cast<uint8_t>(b))), b) << "byte " << b;
    }
    EXPECT_EQ(unicode_to_cp866(cp866_to_unicode(0)), 0x20);
}

TEST(Cp866, AsciiControlsMapToThemselvesAndForeignCharactersAreMissing) {
    EXPECT_EQ(unicode_to_cp866(U'\n'), '\n');
    EXPECT_EQ(unicode_to_cp866(U'\x1B'), 0x1B);
    EXPECT_EQ(unicode_to_cp866(U'\u20AC'), -1);  // euro sign
    EXPECT_EQ(unicode_to_cp866(U'\u00E9'), -1);  // e acute
    EXPECT_EQ(unicode_to_cp866(U'\U0001F600'), -1);
}

TEST(Cp866, Utf8RoundTripOfAllBytes) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp866_to_utf8(all);
    EXPECT_EQ(utf8_to_cp866(utf8), all);
}

TEST(Cp866, Utf8OfCyrillicAndBoxDrawing) {
    // "Привет" and a double top-left corner with its horizontal line.
    EXPECT_EQ(cp866_to_utf8("\x8F\xE0\xA8\xA2\xA5\xE2"), "Привет");
    EXPECT_EQ(cp866_to_utf8("\xC9\xCD"), "╔═");
    EXPECT_EQ(utf8_to_cp866("Файл.txt"), "\x94\xA0\xA9\xAB.txt");
}

struct BadUtf8 {
    const char* input;
    const char* expected;
};

TEST(Cp866, MalformedUtf8BecomesTheMissingMark) {
    constexpr BadUtf8 kCases[] = {
        {"a\xC3(b", "a?(b"},          // lead byte followed by a non-continuation
        {"\xC0\xAF", "??"},           // C0 never starts a sequence
        {"\xE0\x80\xAF", "?"},        // overlong slash
        {"\xED\xA0\x80x", "?x"},      // UTF-16 surrogate
        {"ab\xD0", "ab?"},            // cut short at the end
        {"\xE2\x94", "?"},            // cut short, two of three bytes
        {"\x80z", "?z"},              // stray continuation byte
        {"\xF4\x90\x80\x80", "?"},    // beyond U+10FFFF
        {"\xE2\x82\xAC", "?"},        // euro sign: valid, but not in the code page
        {"\xFF", "?"},
    };
    for (const BadUtf8& c : kCases) {
        EXPECT_EQ(utf8_to_cp866(c.input), c.expected) << "input " << c.input;
    }
    EXPECT_EQ(utf8_to_cp866("x\xFFy", '_'), "x_y");
}

TEST(Cp866, AsciiFallbackIsAlwaysPrintable) {
    for (int b = 0; b < 256; ++b) {
        const char c = cp866_to_ascii(static_cast<uint8_t>(b));
        EXPECT_GE(c, 0x20) << "byte " << b;
        EXPECT_LE(c, 0x7E) << "byte " << b;
    }
}

TEST(Cp866, AsciiFallbackLooksLikeTheGlyph) {
    constexpr struct {
        uint8_t byte;
        char ascii;
    } kCases[] = {
        {'A', 'A'},  {'~', '~'},  {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'}, {0xCD, '='},
        {0xC9, '+'}, {0xDA, '+'}, {0xD9, '+'}, {0xB1, '#'}, {0xDB, '#'}, {0x80, 'A'},
        {0x8F, 'P'}, {0xA0, 'a'}, {0xAF, 'p'}, {0xE0, 'r'}, {0xE2, 't'}, {0x18, '^'},
        {0x19, 'v'}, {0x10, '>'}, {0x11, '<'}, {0x00, ' '}, {0xFF, ' '}, {0xF0, 'E'},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(cp866_to_ascii(c.byte), c.ascii) << "byte " << int(c.byte);
    }
}

}  // namespace
}  // namespace platform
