#include "rt11/rad50.h"

#include <array>

namespace {

constexpr uint16_t kOddCode = 29;

uint16_t pack_code(uint8_t byte)
{
    const uint8_t c = byte & 0x7F;
    if (c == ' ')
        return 0;
    if (c >= 'A' && c <= 'Z')
        return static_cast<uint16_t>(c - 'A' + 1);
    if (c >= 'a' && c <= 'z')
        return static_cast<uint16_t>(c - 'a' + 1);
    if (c == '$')
        return 27;
    if (c >= '0' && c <= '9')
        return static_cast<uint16_t>(c - '0' + 30);
    return kOddCode;
}

// Index 0 is the blank.  A word of 64000 and more would give the first
// code 40, which no character has.
constexpr std::array<char, 40> kDecode = {
    ' ', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
    'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '$',
    '.', '@', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

}  // namespace

std::size_t rad50_pack(std::string_view text, std::span<uint16_t> words)
{
    std::size_t written = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '.') {
            ++i;
            if (i == text.size())
                break;
        }
        uint16_t codes[3] = {0, 0, 0};
        for (int k = 0; k < 3 && i < text.size(); ++k, ++i)
            codes[k] = pack_code(static_cast<uint8_t>(text[i]));
        if (written < words.size())
            words[written++] = static_cast<uint16_t>(codes[0] * 1600 + codes[1] * 40 + codes[2]);
    }
    return written;
}

void rad50_unpack_into(std::span<const uint16_t> words, std::string& text)
{
    // Every directory walk unpacks every name: the characters are made in
    // a small buffer and the text, whose room is kept from one entry to
    // the next, takes them at once.
    char buffer[3 * 4];
    text.clear();
    std::size_t length = 0;
    for (uint16_t w : words) {
        if (w >= kRad50FirstImpossibleWord)
            break;
        if (length == sizeof buffer) {
            text.append(buffer, length);
            length = 0;
        }
        buffer[length] = kDecode[w / 1600];
        buffer[length + 1] = kDecode[(w % 1600) / 40];
        buffer[length + 2] = kDecode[w % 40];
        length += 3;
    }
    text.append(buffer, length);
    // A short name is padded with blanks to its full width; only those
    // end it.
    const std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
}

std::string rad50_unpack(std::span<const uint16_t> words)
{
    std::string text;
    rad50_unpack_into(words, text);
    return text;
}
