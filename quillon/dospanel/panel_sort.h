// The sort that orders both panels: the DOS entries and the RT panel's
// lines, by name, size or date.
//
// A selection sort that takes, at each place, the last of the equal
// smallest keys in the current order: keys A1, A2, A3 that compare equal
// come out as A3, A1, A2.  The DOS entries, which a folder may hold by the
// thousand, reach that order in n log n steps (selection_order.h).  The
// sort modes are the RT panel's (rt_sort.h):
// kRtSortNone (0) keeps the directory's order, kRtSortName (1),
// kRtSortSize (3), kRtSortTime (4); any other value keeps the order too.
#pragma once

#include "quillon/rt11/rt_sort.h"

// Panel numbers of panel_sort and panel_menu.
inline constexpr int kPanelRt = 2;
inline constexpr int kPanelDos = 3;

// Orders entries 0 .. count - 1 of dos_panel (kPanelDos) or lines 0 ..
// count - 1 of rt_panel (kPanelRt) by that panel's sort_mode; a count
// beyond the records held is taken as their number.  DOS keys: the shown
// name byte by byte (upper case before lower case, "." before digits and
// letters), the size in bytes, the date word alone.  RT keys: as
// rt_sort_lines orders them.
void panel_sort(int panel, int count);
