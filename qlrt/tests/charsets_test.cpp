// Cyrillic text between the RT-11 side's codes and UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "qlrt/charsets.h"

namespace {

const char* name_of(QlrtCharset charset)
{
    switch (charset) {
    case QlrtCharset::koi8:
        return "koi8";
    case QlrtCharset::koi7:
        return "koi7";
    case QlrtCharset::cp866:
        return "cp866";
    default:
        return "none";
    }
}

std::string decoded(QlrtCharset charset, const std::string& bytes, std::size_t chunk = 4096)
{
    QlrtDecoder decoder;
    qlrt_decoder_init(decoder, charset);
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        qlrt_decode(decoder, std::string_view(bytes).substr(at, chunk), out);
    return out;
}

struct Case {
    QlrtCharset charset;
    std::string rt;    // the RT-11 side's bytes
    std::string utf8;  // the Linux side
};

// "Привет, мир!" with a line end, and a yo, in each code.
const Case kCases[] = {
    {QlrtCharset::koi8, "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!\n\xB3\xCC\xCB\xC1", "Привет, мир!\nЁлка"},
    {QlrtCharset::cp866, "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!\n\xF0\xAB\xAA\xA0", "Привет, мир!\nЁлка"},
    // KOI-7: SO before the Cyrillic half, SI before the next Latin letter
    // (digits, blanks and punctuation read the same in both halves) and at
    // the end; yo is written as ye.
    {QlrtCharset::koi7, "\x0EpRIWET, MIR!\neLKA \x0FOK\x0E\x61\x0F", "Привет, мир!\nЕлка OKА"},
    {QlrtCharset::none, "plain \xF0 bytes", "plain \xF0 bytes"},
};

TEST(QlrtCharsets, Decoding)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(name_of(c.charset));
        EXPECT_EQ(decoded(c.charset, c.rt), c.utf8);
        // KOI-7's shift holds from one chunk to the next.
        EXPECT_EQ(decoded(c.charset, c.rt, 1), c.utf8);
    }
    // NUL bytes are padding, never text.
    EXPECT_EQ(decoded(QlrtCharset::koi8, std::string("A\0\xC1", 3)), "Aа");
}

TEST(QlrtCharsets, Encoding)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(name_of(c.charset));
        std::size_t unmapped = 0;
        EXPECT_EQ(qlrt_encode(c.charset, c.utf8, unmapped), c.rt);
        EXPECT_EQ(unmapped, 0u);
    }
}

// Every Cyrillic letter of the table goes there and back (KOI-7 has no yo).
TEST(QlrtCharsets, EveryLetterRoundTrips)
{
    const std::string letters = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    for (const QlrtCharset charset : {QlrtCharset::koi8, QlrtCharset::koi7, QlrtCharset::cp866}) {
        SCOPED_TRACE(name_of(charset));
        std::size_t unmapped = 0;
        const std::string text = letters + " 0123 ABC xyz\n";
        const std::string rt = qlrt_encode(charset, text, unmapped);
        EXPECT_EQ(unmapped, 0u);
        if (charset == QlrtCharset::koi7) {
            for (const char c : rt)
                EXPECT_EQ(static_cast<uint8_t>(c) & 0x80, 0) << "KOI-7 is seven bits";
        }
        EXPECT_EQ(decoded(charset, rt), text);
    }
}

TEST(QlrtCharsets, CharactersWithoutACode)
{
    struct Unmapped {
        QlrtCharset charset;
        std::string utf8;
        std::string rt;
        std::size_t unmapped;
    };
    const Unmapped cases[] = {
        {QlrtCharset::koi8, "café", "caf?", 1},
        {QlrtCharset::cp866, "\xE2\x98\xBA!", "?!", 1},  // a smiley: code page 866 draws byte 1 so, no text
        {QlrtCharset::cp866, "a\xFFz", "a?z", 1},        // no UTF-8
        {QlrtCharset::koi8, "€ and €", "? and ?", 2},
        {QlrtCharset::cp866, "╔═╗", "\xC9\xCD\xBB", 0},  // box drawing is in the code page
    };
    for (const Unmapped& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::size_t unmapped = 0;
        EXPECT_EQ(qlrt_encode(c.charset, c.utf8, unmapped), c.rt);
        EXPECT_EQ(unmapped, c.unmapped);
    }
}

}  // namespace
