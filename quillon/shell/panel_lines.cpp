#include "quillon/shell/panel_lines.h"

#include <algorithm>
#include <cstddef>

#include "platform/drives.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_draw.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/shell/panel_frame.h"
#include "uikit/text.h"

namespace {

bool is_rt(int panel) {
    return panel == kPanelRt;
}

bool dos_index_ok(int line) {
    return line >= 0 && static_cast<std::size_t>(line) < dos_panel.entries.size() &&
           line < kDosMaxEntries;
}

bool dos_is_directory(int line) {
    return (dos_panel.entries[static_cast<std::size_t>(line)].attributes &
            platform::kAttrDirectory) != 0;
}

// A file's share of the selected blocks: its size in 512-byte blocks,
// rounded up.
uint32_t dos_blocks(int line) {
    const uint64_t size = dos_panel.entries[static_cast<std::size_t>(line)].size;
    return static_cast<uint32_t>((size + 511) / 512);
}

}  // namespace

void panel_set_viewport(int panel) {
    if (is_rt(panel)) {
        set_rt_list_viewport();
    } else {
        set_dos_list_viewport();
    }
}

std::string_view panel_line_text(int panel, int line) {
    const std::vector<std::string>& texts = is_rt(panel) ? rt_panel.line_text : dos_panel.line_text;
    if (line < 0 || static_cast<std::size_t>(line) >= texts.size()) {
        return {};
    }
    return texts[static_cast<std::size_t>(line)];
}

int panel_is_selected(int panel, int line) {
    if (is_rt(panel)) {
        return rt_is_selected(line);
    }
    return dos_index_ok(line) && dos_panel.selected[static_cast<std::size_t>(line)] != 0 ? 1 : 0;
}

int panel_is_selectable(int panel, int line) {
    if (is_rt(panel)) {
        if (line < 0 || static_cast<std::size_t>(line) >= rt_panel.lines.size()) {
            return 0;
        }
        return rt_panel.lines[static_cast<std::size_t>(line)].free_area == 0 ? 1 : 0;
    }
    return dos_index_ok(line) && !dos_is_directory(line) ? 1 : 0;
}

void panel_select(int panel, int line) {
    if (is_rt(panel)) {
        rt_select(line);
        return;
    }
    if (!panel_is_selectable(panel, line) || panel_is_selected(panel, line)) {
        return;
    }
    dos_panel.selected[static_cast<std::size_t>(line)] = 1;
    ++dos_panel.selected_count;
    dos_panel.selected_blocks += dos_blocks(line);
}

void panel_unselect(int panel, int line) {
    if (is_rt(panel)) {
        rt_unselect(line);
        return;
    }
    if (!panel_is_selected(panel, line)) {
        return;
    }
    dos_panel.selected[static_cast<std::size_t>(line)] = 0;
    --dos_panel.selected_count;
    dos_panel.selected_blocks -= dos_blocks(line);
}

void panel_select_all(int panel, int count) {
    if (is_rt(panel)) {
        rt_select_all(count);
        return;
    }
    for (int line = 0; line < count; ++line) {
        panel_select(panel, line);
    }
}

void panel_clear_selection(int panel) {
    if (is_rt(panel)) {
        rt_clear_selection();
    } else {
        dos_clear_selection();
    }
}

// Both panels draw their lines in the same colours.
int panel_line_attr(int, int selected) {
    return rt_line_attr(selected);
}

int panel_cursor_attr(int, int selected) {
    return rt_cursor_attr(selected);
}

std::string_view panel_empty_row(int panel) {
    return is_rt(panel) ? kRtEmptyRow : kDosEmptyRow;
}

void panel_draw_lines(int panel, int count) {
    if (is_rt(panel)) {
        rt_draw_lines(count);
        return;
    }
    panel_set_viewport(panel);
    const int shown = std::min({count, kListRows, static_cast<int>(dos_panel.line_text.size())});
    if (shown <= 0) {
        return;
    }
    for (int line = 0; line < shown; ++line) {
        ui_text(1, line + 1, panel_line_text(panel, line),
                panel_line_attr(panel, panel_is_selected(panel, line)));
    }
    ui_text(1, 1, panel_line_text(panel, 0), panel_cursor_attr(panel, panel_is_selected(panel, 0)));
}
