#include "quillon/rt11/rt_sort.h"

#include <cstddef>

#include "quillon/dospanel/selection_order.h"
#include "quillon/rt11/rt_directory.h"

namespace {

// key(a) <= key(b) for the mode.
bool key_not_above(const RtLine& a, const RtLine& b, int mode)
{
    switch (mode) {
    case kRtSortName:
        return a.display_name.compare(b.display_name) <= 0;
    case kRtSortSize:
        return static_cast<uint16_t>(a.end - a.start) <= static_cast<uint16_t>(b.end - b.start);
    default:
        return a.date <= b.date;
    }
}

}  // namespace

void rt_sort_lines(std::vector<RtLine>& lines, int count, int mode)
{
    if (mode != kRtSortName && mode != kRtSortSize && mode != kRtSortTime)
        return;
    // The selection sort's order, ties included (the last of equal keys
    // is taken first), in n log n comparisons: a sorted panel is sorted
    // again after every file a batch adds.
    sort_in_selection_order(lines, static_cast<std::size_t>(count < 0 ? 0 : count),
                            [mode](const RtLine& a, const RtLine& b) { return key_not_above(a, b, mode); });
}
