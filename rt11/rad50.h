// Radix-50: three characters in one 16-bit word, c1 * 1600 + c2 * 40 + c3.
// Codes: 0 blank, 1-26 A-Z, 27 "$", 28 ".", 29 the odd character (shown as
// "@"), 30-39 the digits.  File names are six characters in two words,
// extensions three characters in one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// No word from this one on holds three codes: its first would be 40.
inline constexpr uint16_t kRad50FirstImpossibleWord = 40 * 1600;

// Packs the text into consecutive words, one per group of three characters,
// and returns how many words it wrote; groups beyond words.size() are
// dropped.  A dot at the start of a group is passed over (so ".MAC" packs
// as MAC alone); anywhere else it codes as 29, like every byte outside
// A-Z, a-z, 0-9, "$" and blank.  Lower case packs as upper case and bit 7
// of a byte is ignored.  Words not written are left as they were.
std::size_t rad50_pack(std::string_view text, std::span<uint16_t> words);

// Decodes the words, three characters each.  Trailing blanks, the padding
// of a short name, are dropped; blanks in front of or between other
// characters stay, as the panel shows them ("ATAN", " CL").  The
// impossible first code 40 of a word from 64000 up ends the text.
std::string rad50_unpack(std::span<const uint16_t> words);

// The same into `text`, whose room is kept: for loops over many entries.
void rad50_unpack_into(std::span<const uint16_t> words, std::string& text);
