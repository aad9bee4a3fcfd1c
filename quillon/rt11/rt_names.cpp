/*
 * Converts names between DOS and RT-11 forms. A DOS name keeps only letters and digits,
 * upper-cased, cut to the RT name and extension limits. An RT display name loses its padding
 * spaces and a bare trailing dot to serve as a DOS name.
 */
#include "quillon/rt11/rt_names.h"

namespace {

char name_char(char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return c;
    // Any other character, such as '-' or '_', is dropped, not replaced.
    return 0;
}

std::string kept_chars(std::string_view text, std::size_t limit)
{
    std::string kept;
    for (const char c : text) {
        // The limit counts kept characters only, so dropped ones do not use it up: "a-b-c" keeps
        // ABC.
        if (kept.size() == limit)
            break;
        if (const char k = name_char(c); k != 0)
            kept.push_back(k);
    }
    return kept;
}

}  // namespace

std::string rt_name_from_dos(std::string_view dos_name)
{
    std::string_view stem = dos_name;
    std::string_view extension;
    const std::size_t dot = dos_name.rfind('.');
    // A leading dot, as in ".profile", does not separate an extension: the whole name is the stem.
    if (dot != std::string_view::npos && dot != 0) {
        stem = dos_name.substr(0, dot);
        extension = dos_name.substr(dot + 1);
    }
    std::string name = kept_chars(stem, kRtNameChars);
    // A stem with no kept characters, such as "__.TXT", gives an empty result, so the caller gets
    // no name at all.
    if (name.empty())
        return {};
    const std::string ext = kept_chars(extension, kRtExtensionChars);
    if (!ext.empty())
        name += "." + ext;
    return name;
}

void rt_split_name(std::string_view rt_name, std::string& name, std::string& extension)
{
    const std::size_t dot = rt_name.find('.');
    name = std::string(rt_name.substr(0, dot));
    // The split is at the first dot; without a dot the extension is empty.
    extension = dot == std::string_view::npos ? std::string() : std::string(rt_name.substr(dot + 1));
}

std::string rt_dos_name_for(std::string_view display_name)
{
    std::string name;
    for (const char c : display_name)
        if (c != ' ')
            name.push_back(c);
    // A file without an extension ends in a dot once the spaces are gone, and that dot is removed.
    // A name made only of dots gives no DOS name.
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    if (name.empty() || name == "." || name == "..")
        return {};
    return name;
}
