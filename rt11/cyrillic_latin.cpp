#include "rt11/cyrillic_latin.h"

#include <array>

namespace {

// The capitals А (U+0410) to Я (U+042F) in alphabet order, Ё aside; the
// small letters а to я follow them in Unicode at U+0430 to U+044F.
constexpr char32_t kFirstCapital = U'\u0410';
constexpr char32_t kFirstSmall = U'\u0430';
constexpr std::array<const char*, 32> kAlphabet = {
    "A", "B",  "V",  "G",  "D",    "E", "ZH", "Z", "I", "J", "K",  "L",  "M", "N",  "O",  "P",
    "R", "S",  "T",  "U",  "F",    "KH", "TS", "CH", "SH", "SHCH", "", "Y", "", "E", "YU", "YA"};

struct Letter {
    char32_t capital;
    char32_t small;
    const char* latin;
};

// The letters outside that block.
constexpr Letter kOthers[] = {
    {U'\u0401', U'\u0451', "E"},   // Ё ё
    {U'\u0404', U'\u0454', "YE"},  // Є є
    {U'\u0406', U'\u0456', "I"},   // І і
    {U'\u0407', U'\u0457', "YI"},  // Ї ї
    {U'\u040E', U'\u045E', "U"},   // Ў ў
    {U'\u0490', U'\u0491', "G"},   // Ґ ґ
};

}  // namespace

const char* latin_for_cyrillic(char32_t c)
{
    if (c >= kFirstCapital && c < kFirstCapital + kAlphabet.size())
        return kAlphabet[c - kFirstCapital];
    if (c >= kFirstSmall && c < kFirstSmall + kAlphabet.size())
        return kAlphabet[c - kFirstSmall];
    for (const Letter& letter : kOthers)
        if (c == letter.capital || c == letter.small)
            return letter.latin;
    return nullptr;
}
