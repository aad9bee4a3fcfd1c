// Code page 866 glyph table and the conversions built on it.
//
// The lower half is ASCII except for the control bytes, which a PC screen
// shows as small pictures (faces, card suits, arrows).  The upper half holds
// the Cyrillic alphabet, the box-drawing set and a few signs.
#include "platform/cp866.h"

#include <array>

namespace platform {
namespace {

// Glyphs of the bytes 0x00..0x1F as the PC's character generator draws them.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Bytes 0xB0..0xDF: shades, single and double box drawing, blocks.
constexpr std::array<char32_t, 48> kBoxGlyphs = {
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
};

// Bytes 0xF0..0xFF: the Ukrainian and Belarusian letters and some signs.
constexpr std::array<char32_t, 16> kTailGlyphs = {
    U'\u0401', U'\u0451', U'\u0404', U'\u0454', U'\u0407', U'\u0457', U'\u040E', U'\u045E',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u2116', U'\u00A4', U'\u25A0', U'\u00A0',
};

// Plain ASCII stand-ins for the box-drawing bytes 0xB0..0xDF.  Shades and
// blocks become '#', corners and crossings '+'.
constexpr char kBoxAscii[48 + 1] =
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####";

// Latin stand-ins for the Cyrillic capitals А..Я (0x80..0x9F), by sound
// where the letters look nothing alike.
constexpr char kCyrillicAscii[32 + 1] = "ABVGDEZZIJKLMNOPRSTUFHCCSS'Y'EUA";

// Stand-ins for the control glyphs: arrows and triangles keep their
// direction, the rest becomes '?'.
constexpr char kControlAscii[32 + 1] = " ??????*?oo????*><|!?\?-|^v><L-^v";

}  // namespace

char32_t cp866_to_unicode(uint8_t b) {
    if (b < 0x20) return kControlGlyphs[b];
    if (b < 0x7F) return b;
    if (b == 0x7F) return U'\u2302';
    if (b < 0xB0) return U'\u0410' + (b - 0x80);  // А..Я, а..п
    if (b < 0xE0) return kBoxGlyphs[b - 0xB0];
    if (b < 0xF0) return U'\u0440' + (b - 0xE0);  // р..я
    return kTailGlyphs[b - 0xF0];
}

int unicode_to_cp866(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    if (c >= U'\u0410' && c <= U'\u043F') return 0x80 + static_cast<int>(c - U'\u0410');
    if (c >= U'\u0440' && c <= U'\u044F') return 0xE0 + static_cast<int>(c - U'\u0440');
    for (int i = 1; i < 32; ++i) {
        if (kControlGlyphs[i] == c) return i;
    }
    if (c == U'\u2302') return 0x7F;
    for (int i = 0; i < 48; ++i) {
        if (kBoxGlyphs[i] == c) return 0xB0 + i;
    }
    for (int i = 0; i < 16; ++i) {
        if (kTailGlyphs[i] == c) return 0xF0 + i;
    }
    return -1;
}

char cp866_to_ascii(uint8_t b) {
    if (b < 0x20) return kControlAscii[b];
    if (b < 0x7F) return static_cast<char>(b);
    if (b == 0x7F) return '^';
    if (b < 0xA0) return kCyrillicAscii[b - 0x80];
    if (b < 0xB0) return static_cast<char>(kCyrillicAscii[b - 0xA0] | 0x20);
    if (b < 0xE0) return kBoxAscii[b - 0xB0];
    if (b < 0xF0) return static_cast<char>(kCyrillicAscii[b - 0xE0 + 16] | 0x20);
    switch (b) {
        case 0xF0: return 'E';
        case 0xF1: return 'e';
        case 0xF2: return 'E';
        case 0xF3: return 'e';
        case 0xF4: return 'I';
        case 0xF5: return 'i';
        case 0xF6: return 'U';
        case 0xF7: return 'u';
        case 0xF8: return 'o';
        case 0xF9: return '.';
        case 0xFA: return '.';
        case 0xFB: return 'V';
        case 0xFC: return 'N';
        case 0xFD: return '*';
        case 0xFE: return '#';
        default: return ' ';  // 0xFF, the no-break space
    }
}

namespace {

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string cp866_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) append_utf8(out, cp866_to_unicode(static_cast<uint8_t>(ch)));
    return out;
}

int utf8_decode(std::string_view text, std::size_t& pos, char32_t& c) {
    auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    int extra;
    char32_t value;
    char32_t smallest;
    if (lead < 0x80) {
        c = lead;
        ++pos;
        return 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, value = lead & 0x07, smallest = 0x10000;
    } else {
        ++pos;  // a stray continuation byte or a lead that UTF-8 never uses
        return -1;
    }
    if (text.size() - pos <= static_cast<std::size_t>(extra)) {
        // Cut short at the end of the text: only complete characters count.
        std::size_t i = pos + 1;
        while (i < text.size() && (byte(i) & 0xC0) == 0x80) ++i;
        pos = i;
        return -1;
    }
    for (int i = 1; i <= extra; ++i) {
        const uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            pos += i;  // resynchronise on the byte that broke the sequence
            return -1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
    c = value;
    return 0;
}

std::string utf8_to_cp866(std::string_view utf8, char missing) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        if (utf8_decode(utf8, pos, c) != 0) {
            out += missing;
            continue;
        }
        const int b = unicode_to_cp866(c);
        out += b < 0 ? missing : static_cast<char>(b);
    }
    return out;
}

}  // namespace platform
