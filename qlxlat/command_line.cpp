// Option letters and file patterns.
#include "qlxlat/command_line.h"

#include <cstddef>

#include "qlxlat/recode.h"

namespace xlat {

namespace {

// Applies one option letter; false for a letter that is no option.
bool apply_option(char letter, XlatOptions& options)
{
    // Mode letters overwrite one another, so the last one wins. 'o' and 'l' only set flags, and
    // '7' and '8' have no second spelling.
    switch (letter) {
    case '7':
        options.mode = mode_koi72_to_alt;
        return true;
    case '8':
        options.mode = mode_koi8_to_alt;
        return true;
    case 'a':
    case 'A':
        options.mode = mode_koi7siso_to_alt;
        return true;
    case 'k':
    case 'K':
        options.mode = mode_alt_to_koi8;
        return true;
    case 's':
    case 'S':
        options.mode = mode_alt_to_koi7siso;
        return true;
    case 'o':
    case 'O':
        options.side_file = true;
        return true;
    case 'l':
    case 'L':
        options.form_feed_to_line_feed = true;
        return true;
    default:
        return false;
    }
}

}  // namespace

int parse_command_line(const std::vector<std::string>& words, XlatOptions& options)
{
    // Reset first, so nothing from an earlier parse survives into this one.
    options = XlatOptions{};
    // A single word is refused even when it would be a valid pattern.
    if (words.size() < 2) {
        options.usage_reason = kReasonMissing;
        return -1;
    }
    std::size_t first_pattern = 0;
    // An empty word ends the scan and becomes the first pattern. A bare "-" has no letters and
    // passes as an empty group.
    while (first_pattern < words.size() && !words[first_pattern].empty() &&
           words[first_pattern][0] == '-') {
        const std::string& group = words[first_pattern];
        for (std::size_t i = 1; i < group.size(); ++i) {
            if (!apply_option(group[i], options)) {
                options.usage_reason = kReasonUnknown;
                return -1;
            }
        }
        ++first_pattern;
    }
    // With {"-8", "-o"}, the scan reaches 2 and is set back to 1. "-o" then becomes the pattern,
    // though its letter was already applied.
    if (first_pattern == words.size())
        first_pattern = words.size() - 1;
    options.patterns.assign(words.begin() + static_cast<std::ptrdiff_t>(first_pattern), words.end());
    return 0;
}

}  // namespace xlat
