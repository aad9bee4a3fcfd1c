// The RT panel's selection: one flag per line index, and the rule that
// decides whether a command works on the selected files or on the line
// under the cursor.
//
// The flags belong to line indexes, not to files: they do not follow the
// lines when the list is reloaded, so every reload of the RT panel is
// followed by rt_clear_selection.  Free areas are never selected.
#pragma once

#include <array>
#include <cstdint>

#include "quillon/rt11/rt_directory.h"

// One flag for every line index a listing can reach (kRtMaxLines lines,
// and the one more that is refused).
inline constexpr int kRtSelectionSlots = kRtMaxLines + 1;

struct RtSelection {
    std::array<uint8_t, kRtSelectionSlots> selected{};  // 1 when the line is selected
    uint16_t selected_count = 0;                        // flags set
};

extern RtSelection rt_selection;

// The line's flag, 0 or 1; 0 for an index outside the table.
int rt_is_selected(int line);

// 1 when the line may be selected: a line of the loaded list, inside the
// table, that is a file and not a free area.
int rt_is_selectable(int line);

// Sets the flag and counts it.  A line already selected, or an index
// outside the table, is left alone, so selected_count always equals the
// number of flags set.
void rt_select(int line);
// Clears the flag and uncounts it; a line not selected is left alone.
void rt_unselect(int line);

// All flags 0, count 0.
void rt_clear_selection();

// Selects every file line among 0 .. count - 1 that is not selected yet;
// free areas stay unselected.
void rt_select_all(int count);

// -1 when any of the lines 0 .. count - 1 is selected (the command works
// on the selection), else the current line.
int rt_selection_target(int current, int count);

// The selected lines among 0 .. count - 1 and their total length in
// blocks (end - start), as RT-INFO reports them.  The sum is wide: up
// to kRtMaxLines files of up to 65535 blocks each.
struct RtSelectionSize {
    int files;
    uint32_t blocks;
};
RtSelectionSize rt_selection_size(int count);
