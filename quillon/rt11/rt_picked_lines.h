// The file lines a command of the RT panel works on: every selected file,
// or the file under the cursor when nothing is selected.  Free areas are
// never picked.
#pragma once

#include <vector>

#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_file_ref.h"

// The line at `index` of the loaded list, or null outside it.
const RtLine* rt_line_at(int index);

// The picked lines, copied from the panel's picture, in list order.
// `target` is rt_selection_target's answer: -1 for the selection among
// lines 0 .. count - 1, else the line under the cursor.  Empty when the
// cursor stands on a free area or nothing is loaded.
std::vector<RtLine> rt_picked_lines(int target, int count);

// The file of a line as the engine finds it again: name, extension, first
// block and length.
RtFileRef rt_line_file(const RtLine& line);
