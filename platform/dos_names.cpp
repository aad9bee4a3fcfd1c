// DOS name rules for host names: wildcard matching and the 8.3 display
// form that the panels show.
#include <cstdint>

#include "platform/cp866.h"
#include "platform/dos_paths.h"
#include "platform/drives.h"

namespace platform {
namespace {

// Base name and extension: the extension is what follows the last dot.
// ".." is all base.
template <typename Text>
void split_extension(const Text& name, Text& base, Text& extension, bool& has_dot) {
    const std::size_t dot = name.find_last_of(static_cast<typename Text::value_type>('.'));
    bool dots_only = true;
    for (const auto c : name) dots_only = dots_only && c == static_cast<typename Text::value_type>('.');
    if (dot == Text::npos || dots_only) {
        base = name;
        extension.clear();
        has_dot = false;
    } else {
        base = name.substr(0, dot);
        extension = name.substr(dot + 1);
        has_dot = true;
    }
}

// One part (base or extension) under DOS rules: "?" takes one character
// or, at the end of the part, none; "*" takes the rest of the part, and
// whatever follows it in the pattern is not looked at.
bool part_matches(const std::u32string& pattern, const std::u32string& name) {
    std::size_t j = 0;
    for (const char32_t p : pattern) {
        if (p == U'*') return true;
        if (p == U'?') {
            if (j < name.size()) ++j;
            continue;
        }
        if (j >= name.size() || name[j] != p) return false;
        ++j;
    }
    return j == name.size();
}

}  // namespace

bool dos_wildcard_match(std::string_view pattern, std::string_view name) {
    std::u32string pattern_base, pattern_ext, name_base, name_ext;
    bool pattern_dot = false;
    bool name_dot = false;
    split_extension(fold_dos_name(pattern), pattern_base, pattern_ext, pattern_dot);
    split_extension(fold_dos_name(name), name_base, name_ext, name_dot);
    return part_matches(pattern_base, name_base) && part_matches(pattern_ext, name_ext);
}

std::string short_display_name(std::string_view host_name) {
    std::string shown = utf8_to_cp866(host_name, '_');
    for (char& c : shown) {
        const auto b = static_cast<uint8_t>(c);
        // Control bytes would be drawn as glyphs at best and read as colour
        // escapes (ESC) by the screen's text writer at worst.
        if (b < 0x20 || b == 0x7F) c = '_';
    }
    std::string base, extension;
    bool has_dot = false;
    split_extension(shown, base, extension, has_dot);
    if (base == "." || base == "..") return base;
    for (char& c : base) {
        if (c == '.') c = '_';
    }
    if (base.size() > 8) base = base.substr(0, 7) + "~";
    if (extension.size() > 3) extension.resize(3);
    return extension.empty() ? base : base + "." + extension;
}

}  // namespace platform
