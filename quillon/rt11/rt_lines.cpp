#include "quillon/rt11/rt_lines.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "quillon/disk/error_code.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/rt_directory.h"

// The field layouts; "\xB3" is the vertical bar │ of the panel's columns.
static constexpr const char* kFreeAreaFormat = "%-10s\xB3%6d  \xB3         \xB3%5d  ";
static constexpr const char* kFileFormat = "%-6s.%-3s\xB3%6d %c\xB3%02d-%3s-%2s\xB3%5d  ";
static constexpr const char* kSummaryFormat = "%3d File(s) %4d Block(s) %4d Free";
static constexpr const char* kSummaryUnpadded = "%d File(s) %d Block(s) %d Free";
static constexpr const char* kSummaryShort = "%d Files %d Blocks %d Free";

std::string rt_format_line(const RtLine& line)
{
    char text[64];
    const int size = line.end - line.start;
    if (line.free_area) {
        std::snprintf(text, sizeof text, kFreeAreaFormat, line.display_name.c_str(), size, line.start);
        return text;
    }
    RtDateParts date{};
    const bool dated = rt_date_unpack(date, line.date) == 1;
    // The year shows as its last two digits so every line keeps its width;
    // a file without a date shows 00-???- 0.
    char year[4] = " 0";
    if (dated)
        std::snprintf(year, sizeof year, "%02d", date.year % 100);
    std::snprintf(text, sizeof text, kFileFormat, line.name.c_str(), line.extension.c_str(), size,
                  line.is_protected ? 'P' : ' ', dated ? date.day : 0, dated ? date.month_name.data() : "???",
                  year, line.start);
    return text;
}

std::string rt_format_summary(int files, int32_t used, int32_t free)
{
    // Large counts first lose the padding, then the "(s)", so the line
    // never reaches the panel's right border.
    for (const char* format : {kSummaryFormat, kSummaryUnpadded, kSummaryShort}) {
        char summary[64];
        std::snprintf(summary, sizeof summary, format, files, static_cast<int>(used), static_cast<int>(free));
        if (std::strlen(summary) <= kRtSummaryWidth || format == kSummaryShort)
            return summary;
    }
    return {};
}

int rt_build_lines()
{
    if (rt_read_directory() != 0)
        return -1;
    rt_panel.file_count = 0;
    try {
        // Texts of earlier, longer listings are kept for reuse.
        if (rt_panel.line_text.size() < rt_panel.lines.size())
            rt_panel.line_text.resize(rt_panel.lines.size());
        for (std::size_t i = 0; i < rt_panel.lines.size(); ++i) {
            rt_panel.line_text[i] = rt_format_line(rt_panel.lines[i]);
            if (!rt_panel.lines[i].free_area)
                ++rt_panel.file_count;
        }
    } catch (const std::bad_alloc&) {
        error_code = kErrMemory;
        rt_panel.line_count = -1;
        return -1;
    }
    rt_panel.summary = rt_format_summary(rt_panel.file_count, rt_panel.used_blocks, rt_panel.free_blocks);
    return rt_panel.line_count;
}
