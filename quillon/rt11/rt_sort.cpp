#include "quillon/rt11/rt_sort.h"

#include <algorithm>
#include <utility>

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
    const std::size_t n = std::min(lines.size(), static_cast<std::size_t>(count < 0 ? 0 : count));
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t best = i;
        // "Not above" rather than "below": among equal keys the last one
        // wins, which gives the shared sort its order of ties.
        for (std::size_t j = i + 1; j < n; ++j)
            if (key_not_above(lines[j], lines[best], mode))
                best = j;
        if (best != i)
            std::swap(lines[i], lines[best]);
    }
}
