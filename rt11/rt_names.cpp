/*
 * Turns host file names into RT-11 names and back, and makes numbered variants for clashes. Host
 * text goes through kept_chars, which keeps only characters an RT-11 name can hold;
 * rt_batch_variant pairs one variant rule with the names a batch wrote and a caller's test for
 * names already present.
 */
#include "rt11/rt_names.h"

#include "platform/cp866.h"
#include "rt11/cyrillic_latin.h"

namespace {

// The RT-11 character of a plain ASCII character of a name, 0 for none.
char name_char(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return static_cast<char>(c - U'a' + 'A');
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'$')
        return static_cast<char>(c);
    return 0;
}

// The first `limit` RT-11 characters the UTF-8 text gives: letters in
// upper case, digits and "$" as they are, Cyrillic letters in their Latin
// spelling; anything else, bytes that are no UTF-8 included, gives none.
std::string kept_chars(std::string_view text, std::size_t limit)
{
    std::string kept;
    std::size_t pos = 0;
    while (pos < text.size() && kept.size() < limit) {
        char32_t c = 0;
        // Input the decoder refuses gives no character.
        if (platform::utf8_decode(text, pos, c) != 0)
            continue;
        if (const char k = name_char(c); k != 0)
            kept.push_back(k);
        else if (const char* latin = latin_for_cyrillic(c); latin != nullptr)
            kept += latin;
    }
    // A Latin spelling of several letters can pass the limit: five kept characters and then a
    // two-letter spelling give seven, cut to six.
    if (kept.size() > limit)
        kept.resize(limit);
    return kept;
}

}  // namespace

std::string rt_name_from_dos(std::string_view dos_name)
{
    std::string_view stem = dos_name;
    std::string_view extension;
    const std::size_t dot = dos_name.rfind('.');
    // rfind takes the last dot, so the stem may still hold dots, and kept_chars drops them.
    if (dot != std::string_view::npos && dot != 0) {
        stem = dos_name.substr(0, dot);
        extension = dos_name.substr(dot + 1);
    }
    std::string name = kept_chars(stem, kRtNameChars);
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
    extension = dot == std::string_view::npos ? std::string() : std::string(rt_name.substr(dot + 1));
}

std::string rt_dos_name_for(std::string_view display_name)
{
    std::string name;
    for (const char c : display_name)
        if (c != ' ')
            name.push_back(c);
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    if (name.empty() || name == "." || name == "..")
        return {};
    return name;
}

std::string rt_name_variant(std::string_view rt_name, int n)
{
    std::string name;
    std::string extension;
    rt_split_name(rt_name, name, extension);
    const std::string digits = std::to_string(n);
    // n = 1000000 has seven digits and gives empty; n = 999999 keeps nothing of the name part.
    if (n < 1 || digits.size() > kRtNameChars)
        return {};
    // LONGNA with n = 12 keeps four characters and gives LONG12; AB with 12 gives AB12.
    name = name.substr(0, kRtNameChars - digits.size()) + digits;
    return extension.empty() ? name : name + "." + extension;
}

std::string rt_dos_name_variant(std::string_view dos_name, int n)
{
    const std::size_t dot = dos_name.rfind('.');
    // A leading dot is no extension here either, so .bashrc with n = 2 gives .bashrc2.
    const std::size_t end = dot == std::string_view::npos || dot == 0 ? dos_name.size() : dot;
    return std::string(dos_name.substr(0, end)) + std::to_string(n) + std::string(dos_name.substr(end));
}

std::string rt_batch_variant(const std::set<std::string>& written, const std::string& name,
                             std::string (*variant)(std::string_view name, int n),
                             const std::function<bool(const std::string&)>& taken)
{
    // Variants beyond this are never needed: a directory holds far fewer
    // files.
    constexpr int kMaxVariant = 999999;
    // A name this batch has not written yet is used as it is, without asking `taken`.
    if (name.empty() || written.count(name) == 0)
        return name;
    for (int n = 1; n <= kMaxVariant; ++n) {
        const std::string candidate = variant(name, n);
        // The rule gave up (for rt_name_variant, beyond six digits), so no larger n is tried.
        if (candidate.empty())
            break;
        if (written.count(candidate) == 0 && !taken(candidate))
            return candidate;
    }
    return {};
}
