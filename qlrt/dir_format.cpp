/*
 * Renders directory entries as fixed-width rows: qlrt_dir_line fills the name, length, protection,
 * date and start columns, using qlrt_dir_date for the date, and qlrt_dir_summary writes the
 * closing totals.
 */
#include "qlrt/dir_format.h"

#include <cstdio>

#include "rt11/rt_date.h"

namespace {

constexpr const char* kUnusedName = "< UNUSED >";

}  // namespace

std::string qlrt_dir_date(uint16_t date)
{
    RtDateParts parts{};
    if (!rt_date_unpack(parts, date))
        return {};
    char text[32];
    // The year counts from 1900 and keeps two digits, so 126 prints as 26.
    std::snprintf(text, sizeof text, "%02d-%s-%02d", parts.day, parts.month_name.data(), parts.year % 100);
    return text;
}

std::string qlrt_dir_line(const RtEntryView& entry)
{
    const bool file = entry.name_words[0] != 0;
    char name[16];
    // Name and type are padded to 6 and 3 characters so the columns line up; free areas print the
    // fixed unused label instead.
    if (file)
        std::snprintf(name, sizeof name, "%-6s.%-3s", entry.name.c_str(), entry.extension.c_str());
    else
        std::snprintf(name, sizeof name, "%s", kUnusedName);
    char line[64];
    std::snprintf(line, sizeof line, "%s %6u%c %-9s %6u", name, static_cast<unsigned>(entry.length),
                  file && entry.is_protected ? 'P' : ' ', qlrt_dir_date(file ? entry.date : 0).c_str(),
                  static_cast<unsigned>(entry.start));
    return line;
}

std::string qlrt_dir_summary(int32_t files, int32_t blocks, int32_t free_blocks)
{
    return " " + std::to_string(files) + " Files, " + std::to_string(blocks) + " Blocks\n " +
           std::to_string(free_blocks) + " Free blocks\n";
}
