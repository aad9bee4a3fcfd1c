// The RT panel's list: one line per file and per free area of the volume
// the panel shows, read afresh from the disk at every refresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt11/rt11_format.h"

// The most entries one segment holds in front of its end mark: entries
// without extra bytes behind the header, the end mark's status word still
// inside the segment (72).
inline constexpr int kRtSegmentEntries =
    static_cast<int>((kRtSegmentWords - kSegHeaderWords - 1) / kEntFixedWords);

// The most lines a directory may give: every entry of 31 full segments
// (2232).  One more is error 10, which only a directory that breaks the
// format's own limits can reach.
inline constexpr int kRtMaxLines = kRtMaxSegments * kRtSegmentEntries;

struct RtLine {
    std::string display_name;  // "NAME.EXT" ("NAME." without extension), or "< UNUSED >"
    std::string name;          // empty for a free area
    std::string extension;     // empty for a free area
    uint16_t start;            // first block
    uint16_t end;              // start + length
    uint16_t position;         // position in its segment, from 1
    uint16_t segment;          // slot index of its segment (0 for segment 1)
    uint16_t date;             // date word, 0 for a free area
    uint8_t is_protected;      // 1 for a protected file
    uint8_t free_area;         // 1 for a free area, 0 for a file
};

struct RtPanel {
    std::vector<RtLine> lines;
    int line_count = -1;                 // -1: nothing loaded
    std::vector<std::string> line_text;  // the formatted lines, by index
    int file_count = 0;                  // files among the lines
    int32_t used_blocks = 0;             // blocks in files, hidden ones included
    uint16_t first_data_block = 0;       // segment 1's header word 4
    int32_t free_blocks = 0;
    std::string summary;
    std::string mask = "*.*";
    int sort_mode = 0;  // kRtSortNone, kRtSortName, kRtSortSize, kRtSortTime
};

extern RtPanel rt_panel;

// The free-area line's name.
inline constexpr const char* kRtUnusedName = "< UNUSED >";

// Loads the directory into rt_panel.lines (no texts).  Files hidden by the
// mask get no line but their blocks count as used, so the free figure is
// always the volume's true free space.  An image file shorter than the
// volume its directory describes counts as that whole volume.  The lines
// are put in the order of the panel's sort mode.  -1 with error_code 7, 8,
// 9 or 10.
int rt_read_directory();
