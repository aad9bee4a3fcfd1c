// The RT panel's line texts and summary line, in code page 866 bytes.
//
// Every line is 37 characters wide, in the columns Name, Size, Date and
// Block of the panel frame, separated by the vertical bar 0xB3 (│).
#pragma once

#include <cstdint>
#include <string>

struct RtLine;

inline constexpr std::size_t kRtLineWidth = 37;

// The text of one line.  A file shows "NAME  .EXT│  size P│dd-Mon-yy│start  "
// (P for a protected file); a file without a date shows 00-???- 0; a free
// area shows "< UNUSED >│  size  │         │start  ".
std::string rt_format_line(const RtLine& line);

// The columns the summary line has on the panel's summary row, from its
// third column to the last one inside the frame.
inline constexpr std::size_t kRtSummaryWidth = 36;

// The summary line "%3d File(s) %4d Block(s) %4d Free"; counts too large
// for its columns drop the padding, then the "(s)", so it always fits in
// kRtSummaryWidth.
std::string rt_format_summary(int files, int32_t used, int32_t free);

// Loads the directory (rt_read_directory), formats every line into
// rt_panel.line_text and the summary "%3d File(s) %4d Block(s) %4d Free".
// Returns the number of lines, or -1 with error_code set.
int rt_build_lines();
