// The order of the RT panel's lines.
//
// The panels share one sort: a selection sort on whole records, ascending,
// that takes the last of several equal keys first (keys A1, A2, A3 that
// compare equal come out as A3, A1, A2).  The order matters beyond the
// display: a copy into the volume takes the first free area large enough
// in this order.
#pragma once

#include <vector>

struct RtLine;

inline constexpr int kRtSortNone = 0;  // directory order
inline constexpr int kRtSortName = 1;  // display_name, byte by byte ("< UNUSED >" among the names)
inline constexpr int kRtSortSize = 3;  // end - start
inline constexpr int kRtSortTime = 4;  // the date word as stored

// Sorts the first `count` lines by `mode`; any other mode keeps the order.
void rt_sort_lines(std::vector<RtLine>& lines, int count, int mode);
