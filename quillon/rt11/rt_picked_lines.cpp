/*
 * Turns the panel's loaded list into the lines a command acts on. rt_line_at bounds an index by
 * both the line count and the vector; rt_picked_lines copies either one line or every selected
 * line; rt_line_file makes the reference the engine finds the file by.
 */
#include "quillon/rt11/rt_picked_lines.h"

#include "quillon/rt11/rt_selection.h"

const RtLine* rt_line_at(int index)
{
    if (index < 0 || index >= rt_panel.line_count || static_cast<std::size_t>(index) >= rt_panel.lines.size())
        return nullptr;
    return &rt_panel.lines[static_cast<std::size_t>(index)];
}

std::vector<RtLine> rt_picked_lines(int target, int count)
{
    std::vector<RtLine> picked;
    // Any target but -1 is a single line, and a free area there leaves the list empty.
    if (target != -1) {
        const RtLine* line = rt_line_at(target);
        if (line != nullptr && !line->free_area)
            picked.push_back(*line);
        return picked;
    }
    for (int i = 0; i < count; ++i) {
        const RtLine* line = rt_line_at(i);
        if (line != nullptr && rt_is_selected(i) && !line->free_area)
            picked.push_back(*line);
    }
    return picked;
}

RtFileRef rt_line_file(const RtLine& line)
{
    return RtFileRef{line.name, line.extension, line.start, static_cast<uint16_t>(line.end - line.start)};
}
