/*
 * Routes each line operation to the RT or DOS module by panel number, so the key loops can act on
 * either panel through one set of calls. The ordinary and cursor colours ignore the panel and come
 * from the RT module for both.
 */
#include "quillon/shell/panel_lines.h"

#include <cstddef>

#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_panel_draw.h"
#include "quillon/dospanel/dos_selection.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_draw.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/shell/panel_frame.h"

namespace {

// Only kPanelRt picks the RT side; kPanelDos and any other value fall to the DOS side.
bool is_rt(int panel) {
    return panel == kPanelRt;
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
    // The returned view points into the panel's own string, so it stays valid only while that
    // string is unchanged.
    const std::vector<std::string>& texts = is_rt(panel) ? rt_panel.line_text : dos_panel.line_text;
    if (line < 0 || static_cast<std::size_t>(line) >= texts.size()) {
        return {};
    }
    return texts[static_cast<std::size_t>(line)];
}

int panel_is_selected(int panel, int line) {
    return is_rt(panel) ? rt_is_selected(line) : dos_is_selected(line);
}

int panel_is_selectable(int panel, int line) {
    return is_rt(panel) ? rt_is_selectable(line) : dos_is_selectable(line);
}

void panel_select(int panel, int line) {
    if (is_rt(panel)) {
        rt_select(line);
    } else {
        dos_select(line);
    }
}

void panel_unselect(int panel, int line) {
    if (is_rt(panel)) {
        rt_unselect(line);
    } else {
        dos_unselect(line);
    }
}

void panel_select_all(int panel, int count) {
    if (is_rt(panel)) {
        rt_select_all(count);
    } else {
        dos_select_all(count);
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
    } else {
        dos_draw_lines(count);
    }
}
