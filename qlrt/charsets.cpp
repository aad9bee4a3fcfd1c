/*
 * Converts text between the RT-11 side's codes and UTF-8 by way of code page 866. Decoding runs
 * the stored bytes through the recoder into code page 866, then widens the upper half through a
 * table built once. Encoding first narrows UTF-8 to code page 866, then lets a fresh recoder write
 * KOI8 or KOI-7. A decoder keeps one recoder across chunks, while each encoded text gets a new
 * one.
 */
#include "qlrt/charsets.h"

#include <array>
#include <vector>

#include "platform/cp866.h"

namespace {

int decoding_mode(QlrtCharset charset)
{
    switch (charset) {
    case QlrtCharset::koi8:
        return xlat::mode_koi8_to_alt;
    case QlrtCharset::koi7:
        return xlat::mode_koi7siso_to_alt;
    default:
        return xlat::mode_copy;
    }
}

int encoding_mode(QlrtCharset charset)
{
    switch (charset) {
    case QlrtCharset::koi8:
        return xlat::mode_alt_to_koi8;
    case QlrtCharset::koi7:
        return xlat::mode_alt_to_koi7siso;
    default:
        return xlat::mode_copy;
    }
}

// The UTF-8 text of each code page 866 byte from 0x80 on.
const std::array<std::string, 128>& upper_half()
{
    // Built on first use by converting one byte at a time; index i holds byte 0x80 + i, so byte
    // 0xA0 is found at index 0x20.
    static const std::array<std::string, 128> table = [] {
        std::array<std::string, 128> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = platform::cp866_to_utf8(std::string(1, static_cast<char>(0x80 + i)));
        return made;
    }();
    return table;
}

void append_utf8(std::string_view cp866, std::string& out)
{
    const std::array<std::string, 128>& table = upper_half();
    for (const char c : cp866) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80)
            out.push_back(c);
        else
            out += table[b - 0x80];
    }
}

// Code page 866 bytes of UTF-8 text: ASCII as it is, the characters of the
// upper half as their bytes, anything else '?'.
std::string to_cp866(std::string_view utf8, std::size_t& unmapped)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        int byte = -1;
        // A failed decode leaves byte at -1, so it becomes '?'; U+0041 stays 0x41, and a character
        // with no code page byte also gives -1.
        if (platform::utf8_decode(utf8, pos, c) == 0)
            byte = c < 0x80 ? static_cast<int>(c) : platform::unicode_to_cp866(c);
        // The code page's glyphs for control bytes are no text here.
        if (byte < 0 || (c >= 0x80 && byte < 0x80)) {
            ++unmapped;
            byte = '?';
        }
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

}  // namespace

void qlrt_decoder_init(QlrtDecoder& decoder, QlrtCharset charset)
{
    decoder.charset = charset;
    xlat::recoder_init(decoder.recoder, decoding_mode(charset), false);
}

void qlrt_decode(QlrtDecoder& decoder, std::string_view bytes, std::string& out)
{
    // With no character set the recoder is bypassed entirely and NULs are filtered out here by
    // hand.
    if (decoder.charset == QlrtCharset::none) {
        for (const char c : bytes)
            if (c != '\0')
                out.push_back(c);
        return;
    }
    // Leaves room for two output bytes per input byte; recode_bytes returns how many it actually
    // wrote, and only those are widened.
    std::vector<uint8_t> recoded(bytes.size() * 2);
    const std::size_t n = xlat::recode_bytes(decoder.recoder, reinterpret_cast<const uint8_t*>(bytes.data()),
                                             bytes.size(), recoded.data());
    append_utf8(std::string_view(reinterpret_cast<const char*>(recoded.data()), n), out);
}

std::string qlrt_encode(QlrtCharset charset, std::string_view utf8, std::size_t& unmapped)
{
    if (charset == QlrtCharset::none)
        return std::string(utf8);
    const std::string cp866 = to_cp866(utf8, unmapped);
    // Code page 866 needs no recoder: the narrowed text already is the RT-11 side's bytes.
    if (charset == QlrtCharset::cp866)
        return cp866;
    xlat::Recoder recoder;
    xlat::recoder_init(recoder, encoding_mode(charset), false);
    // The extra byte beyond twice the input leaves room for what recode_finish writes after the
    // last input byte, which is added to n.
    std::vector<uint8_t> out(cp866.size() * 2 + 1);
    std::size_t n = xlat::recode_bytes(recoder, reinterpret_cast<const uint8_t*>(cp866.data()), cp866.size(),
                                       out.data());
    n += xlat::recode_finish(recoder, out.data() + n);
    return std::string(reinterpret_cast<const char*>(out.data()), n);
}
