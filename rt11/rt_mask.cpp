/*
 * Matches a name against a file mask in one forward pass, one index in each; a star skips to the
 * first occurrence of the next mask character and is never retried.
 */
#include "rt11/rt_mask.h"

namespace {

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

int rt_mask_match(std::string_view mask, std::string_view name)
{
    std::size_t m = 0;
    std::size_t n = 0;
    while (m < mask.size()) {
        const char c = upper(mask[m]);
        if (c == '?' || c == '%') {
            if (n == name.size())
                return 0;
            ++m;
            ++n;
        } else if (c == '*') {
            if (m + 1 == mask.size())
                return 1;
            // Only the first occurrence of the character after the star is
            // tried.
            const char wanted = upper(mask[m + 1]);
            while (n < name.size() && name[n] != wanted)
                ++n;
            if (n == name.size())
                return 0;
            m += 2;
            ++n;
        } else {
            if (n == name.size() || name[n] != c)
                return 0;
            ++m;
            ++n;
        }
    }
    // The name must be used up too: A*C against ABCC stops after the first C with one character
    // left, so 0.
    return n == name.size() ? 1 : 0;
}
