// The shared panel sort: the DOS entries here, the RT lines through the
// RT-11 volume's own sort of its lines, which follows the same rule.
#include "quillon/dospanel/panel_sort.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "quillon/dospanel/dos_panel.h"
#include "quillon/rt11/rt_directory.h"

namespace {

// key(a) <= key(b) for the mode.  Names compare as unsigned bytes, so code
// page 866 letters sort above ASCII.
bool key_not_above(const DosEntry& a, const DosEntry& b, int mode)
{
    switch (mode) {
    case kRtSortName:
        return a.name.compare(b.name) <= 0;
    case kRtSortSize:
        return a.size <= b.size;
    default:
        return a.date <= b.date;
    }
}

// "Not above" rather than "below": the best place moves to every later
// record whose key equals it, so the last of equal keys wins.  Records
// are exchanged whole; std::swap moves their strings, so the exchange
// needs no scratch memory that could run out.
void sort_entries(std::vector<DosEntry>& entries, int count, int mode)
{
    if (mode != kRtSortName && mode != kRtSortSize && mode != kRtSortTime)
        return;
    const std::size_t n = std::min(entries.size(), static_cast<std::size_t>(count < 0 ? 0 : count));
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (key_not_above(entries[j], entries[best], mode))
                best = j;
        }
        if (best != i)
            std::swap(entries[i], entries[best]);
    }
}

}  // namespace

void panel_sort(int panel, int count)
{
    if (panel == kPanelDos)
        sort_entries(dos_panel.entries, count, dos_panel.sort_mode);
    else if (panel == kPanelRt)
        rt_sort_lines(rt_panel.lines, count, rt_panel.sort_mode);
}
