// Formatting the DOS panel's lines.
#include "quillon/dospanel/dos_line_format.h"

#include <cstdio>
#include <string_view>

#include "platform/drives.h"
#include "quillon/dospanel/dos_panel.h"

namespace {

constexpr char kSeparator = '\xB3';  // │
constexpr std::size_t kBaseWidth = 8;
constexpr std::size_t kExtensionWidth = 4;  // the dot and three letters
constexpr std::size_t kDirectoryNameWidth = kBaseWidth + kExtensionWidth;
constexpr std::size_t kSizeWidth = 9;
constexpr const char* kDirectorySize = "  <DIR>  ";

// The text left-aligned in exactly `width` bytes: cut or padded with blanks.
std::string fitted(std::string_view text, std::size_t width)
{
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

}  // namespace

std::string dos_attribute_text(uint16_t attributes)
{
    std::string text = "-----";
    if ((attributes & platform::kAttrReadOnly) == 0)
        text[1] = 'w';
    if ((attributes & platform::kAttrHidden) != 0)
        text[2] = 'h';
    if ((attributes & platform::kAttrSystem) != 0)
        text[3] = 's';
    if ((attributes & platform::kAttrArchive) != 0)
        text[4] = 'a';
    return text;
}

std::string dos_date_text(uint16_t date)
{
    const int day = date & 0x1F;
    const int month = (date >> 5) & 0x0F;
    // Years 1980-1999 show year - 1900, later ones year - 2000; the date
    // word reaches 2107, whose years past 2099 keep two digits the same way
    // instead of widening the column.
    const int year = 1980 + (date >> 9);
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", month, day, year % 100);
    return text;
}

std::string dos_size_text(uint64_t size)
{
    char text[32];
    if (size <= 999'999'999u) {
        std::snprintf(text, sizeof text, "%9llu", static_cast<unsigned long long>(size));
        return text;
    }
    static constexpr char kUnits[] = {'K', 'M', 'G', 'T', 'P', 'E'};
    std::size_t unit = 0;
    uint64_t shown = size / 1024;
    while (shown > 99'999'999u && unit + 1 < sizeof kUnits) {
        shown /= 1024;
        ++unit;
    }
    std::snprintf(text, sizeof text, "%8llu%c", static_cast<unsigned long long>(shown), kUnits[unit]);
    return text;
}

std::string dos_format_line(const DosEntry& entry)
{
    std::string line;
    if ((entry.attributes & platform::kAttrDirectory) != 0) {
        line = fitted(entry.name, kDirectoryNameWidth);
        line += kSeparator;
        line += kDirectorySize;
    } else {
        // The base name runs up to the first dot; the extension keeps its
        // dot, and a dot with nothing after it shows as no extension.
        const std::string_view name = entry.name;
        const std::size_t dot = name.find('.');
        const std::string_view base = name.substr(0, dot);
        std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
        if (extension.size() == 1)
            extension = {};
        line = fitted(base, kBaseWidth) + fitted(extension, kExtensionWidth);
        line += kSeparator;
        line += fitted(dos_size_text(entry.size), kSizeWidth);
    }
    line += kSeparator;
    line += fitted(dos_date_text(entry.date), 8);
    line += kSeparator;
    line += fitted(entry.attribute_text, 5);
    return line;
}
