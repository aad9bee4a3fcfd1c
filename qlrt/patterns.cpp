#include "qlrt/patterns.h"

#include <cstddef>

#include "rt11/rt_names.h"

namespace {

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool name_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$';
}

// A part of a typed name: `limit` characters at most (and at least one
// when `required`), every one a name character.
bool valid_part(const std::string& part, std::size_t limit, bool required)
{
    if (part.size() > limit || (required && part.empty()))
        return false;
    for (const char c : part)
        if (!name_char(c))
            return false;
    return true;
}

// Glob matching of one part.  On a mismatch after a star, the star takes
// one character more and the rest is tried again from there; only the
// last star needs revisiting, so the work stays linear in practice.
bool part_matches(std::string_view pattern, std::string_view text)
{
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;  // pattern index behind the last star
    std::size_t star_text = 0;                  // where that star's run ends for now
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = ++p;
            star_text = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == '%' || pattern[p] == '?' || upper(pattern[p]) == upper(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star;
            t = ++star_text;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

std::string qlrt_typed_name(std::string_view text)
{
    std::string upper_text;
    for (const char c : text)
        upper_text.push_back(upper(c));
    std::string name;
    std::string type;
    rt_split_name(upper_text, name, type);
    if (!valid_part(name, kRtNameChars, true) || !valid_part(type, kRtExtensionChars, false))
        return {};
    return type.empty() ? name : name + "." + type;
}

bool qlrt_has_wildcard(std::string_view pattern)
{
    return pattern.find_first_of("*%?") != std::string_view::npos;
}

bool qlrt_pattern_matches(std::string_view pattern, std::string_view name, std::string_view type)
{
    const std::size_t dot = pattern.rfind('.');
    if (dot == std::string_view::npos)
        return part_matches(pattern, name) && (qlrt_has_wildcard(pattern) || type.empty());
    return part_matches(pattern.substr(0, dot), name) && part_matches(pattern.substr(dot + 1), type);
}
