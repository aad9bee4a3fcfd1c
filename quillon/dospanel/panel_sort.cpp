// The shared panel sort: the DOS entries here, the RT lines through the
// RT-11 volume's own sort of its lines, which follows the same rule.
#include "quillon/dospanel/panel_sort.h"

#include <cstddef>
#include <vector>

#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/selection_order.h"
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

// The records are exchanged whole; std::swap moves their strings, so the
// exchange needs no scratch memory that could run out.
void sort_entries(std::vector<DosEntry>& entries, int count, int mode)
{
    if (mode != kRtSortName && mode != kRtSortSize && mode != kRtSortTime)
        return;
    sort_in_selection_order(entries, static_cast<std::size_t>(count < 0 ? 0 : count),
                            [mode](const DosEntry& a, const DosEntry& b) { return key_not_above(a, b, mode); });
}

}  // namespace

void panel_sort(int panel, int count)
{
    if (panel == kPanelDos)
        sort_entries(dos_panel.entries, count, dos_panel.sort_mode);
    else if (panel == kPanelRt)
        rt_sort_lines(rt_panel.lines, count, rt_panel.sort_mode);
}
