/*
 * Keeps the selection flags and their count in step: a flag is only set or cleared when its state
 * changes. The scans over lines clip their range to both the table and the loaded list.
 */
#include "quillon/rt11/rt_selection.h"

#include <algorithm>
#include <cstddef>

#include "quillon/rt11/rt_directory.h"

RtSelection rt_selection;

namespace {

bool in_table(int line) { return line >= 0 && line < kRtSelectionSlots; }

// Lines 0 .. count - 1 that exist both in the flag table and in the
// loaded line list: a stale or negative count never reaches past either.
int lines_in_reach(int count)
{
    // count -3 gives 0. A count above the loaded list gives the list's size, unless the table is
    // smaller still.
    return std::clamp(std::min(count, static_cast<int>(rt_panel.lines.size())), 0, kRtSelectionSlots);
}

}  // namespace

int rt_is_selected(int line)
{
    return in_table(line) ? rt_selection.selected[static_cast<std::size_t>(line)] : 0;
}

int rt_is_selectable(int line)
{
    return in_table(line) && line < static_cast<int>(rt_panel.lines.size()) &&
                   rt_panel.lines[static_cast<std::size_t>(line)].free_area == 0
               ? 1
               : 0;
}

void rt_select(int line)
{
    if (!in_table(line) || rt_is_selected(line))
        return;
    rt_selection.selected[static_cast<std::size_t>(line)] = 1;
    ++rt_selection.selected_count;
}

void rt_unselect(int line)
{
    // rt_is_selected checks the index, so an index outside the table is left alone here too.
    if (!rt_is_selected(line))
        return;
    rt_selection.selected[static_cast<std::size_t>(line)] = 0;
    --rt_selection.selected_count;
}

void rt_clear_selection()
{
    rt_selection.selected.fill(0);
    rt_selection.selected_count = 0;
}

void rt_select_all(int count)
{
    const int reach = lines_in_reach(count);
    for (int i = 0; i < reach; ++i) {
        if (rt_is_selectable(i))
            rt_select(i);
    }
}

int rt_selection_target(int current, int count)
{
    // Only the table bounds this scan, not the loaded list: a flag on any index below count turns
    // the command to the selection.
    const int reach = std::clamp(count, 0, kRtSelectionSlots);
    for (int i = 0; i < reach; ++i) {
        if (rt_is_selected(i))
            return -1;
    }
    return current;
}

RtSelectionSize rt_selection_size(int count)
{
    RtSelectionSize size{0, 0};
    const int reach = lines_in_reach(count);
    for (int i = 0; i < reach; ++i) {
        if (!rt_is_selected(i))
            continue;
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        ++size.files;
        // A line whose end is not past its start is still counted as a file but adds no blocks.
        if (line.end > line.start)
            size.blocks += static_cast<uint32_t>(line.end - line.start);
    }
    return size;
}
