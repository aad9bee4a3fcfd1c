// Code page 866: the byte set of every text this system shows or stores.
//
// The screen holds code page 866 bytes; the terminal needs Unicode, file
// names on Linux are UTF-8.  This table is the one place that knows how the
// 256 bytes look, including the PC glyphs of the control bytes (0x10 is a
// right-pointing triangle, 0x18 an arrow up, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character that byte b shows on a PC screen.  Byte 0 and 0x20
// are blanks; 0x01..0x1F and 0x7F are the PC's glyphs, not control codes.
char32_t cp866_to_unicode(uint8_t b);

// The byte of code page 866 that shows character c, or -1 when the code
// page has none.  ASCII maps to itself (control characters included).
int unicode_to_cp866(char32_t c);

// Closest plain ASCII character for byte b, used where the terminal cannot
// show the real glyph: box drawing becomes + - | =, shades and blocks '#',
// Cyrillic letters their Latin look-alikes, arrows ^ v < >, other signs
// '?'.  Printable ASCII bytes map to themselves; the result is always
// printable (byte 0 and 0xFF give a blank).
char cp866_to_ascii(uint8_t b);

// Decodes one UTF-8 character of `text` at `pos` (pos < text.size()) into
// c and moves pos past it.  Returns 0, or -1 for a malformed, overlong,
// surrogate or cut-short sequence (pos then moves past the bad bytes, at
// least one).
int utf8_decode(std::string_view text, std::size_t& pos, char32_t& c);

// UTF-8 text of a code page 866 byte string (every byte through the table).
std::string cp866_to_utf8(std::string_view bytes);

// Code page 866 bytes of UTF-8 text; characters the code page lacks and
// malformed sequences become `missing`.
std::string utf8_to_cp866(std::string_view utf8, char missing = '?');

}  // namespace platform
