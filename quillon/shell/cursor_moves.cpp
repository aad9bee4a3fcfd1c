/*
 * Moves and draws a panel's cursor through the shared panel_* hooks, which pick the RT or DOS
 * listing by cursor.panel. A one-line move redraws the line it leaves in its ordinary colour,
 * updates cursor_index and cursor_row, then draws the new line as the cursor. When the cursor
 * would leave rows 0 to 16, the viewport scrolls by one row. Page keys, Home and End redraw whole
 * pages instead.
 */
#include "quillon/shell/cursor_moves.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "quillon/dospanel/dos_panel_draw.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/shell/panel_frame.h"
#include "quillon/shell/panel_lines.h"
#include "uikit/colour_scheme.h"
#include "uikit/message_box.h"
#include "uikit/text.h"
#include "uikit/viewport.h"

namespace {

// Moving the cursor up past row 0 scrolls the list down; moving it down past row 16 scrolls it up.
constexpr int kScrollUp = 1;
constexpr int kScrollDown = 2;

// The colour of blank rows and of the row a scroll uncovers.
int empty_attr() {
    return make_attr(colour_scheme.light_grey, colour_scheme.panel_bg);
}

void scroll_list(const PanelCursor& cursor, int direction) {
    panel_set_viewport(cursor.panel);
    scroll_viewport(0, direction, empty_attr(), 1);
}

// Lines top .. top + 16 on rows 0 .. 16, then the top line as cursor.
void draw_page_from(PanelCursor& cursor, int top) {
    for (int row = 0; row < kListRows; ++row) {
        draw_line_normal(cursor, top + row, row);
    }
    draw_line_as_cursor(cursor, top, 0);
    cursor.cursor_index = top;
    cursor.cursor_row = 0;
}

// List row r goes on viewport row r + 1, the same rows draw_empty_rows fills.
void draw_line(const PanelCursor& cursor, int line, int row, bool as_cursor) {
    panel_set_viewport(cursor.panel);
    const int selected = panel_is_selected(cursor.panel, line);
    const int attr = as_cursor ? panel_cursor_attr(cursor.panel, selected)
                               : panel_line_attr(cursor.panel, selected);
    ui_text(1, row + 1, panel_line_text(cursor.panel, line), attr);
}

}  // namespace

void draw_line_normal(const PanelCursor& cursor, int line, int row) {
    draw_line(cursor, line, row, false);
}

void draw_line_as_cursor(const PanelCursor& cursor, int line, int row) {
    draw_line(cursor, line, row, true);
}

namespace {

void draw_empty_rows(int panel) {
    panel_set_viewport(panel);
    for (int row = 1; row <= kListRows; ++row) {
        ui_text(1, row, panel_empty_row(panel), empty_attr());
    }
}

}  // namespace

void draw_plain_page(int panel, int count) {
    draw_empty_rows(panel);
    if (count <= 0) {
        return;
    }
    if (panel == kPanelRt) {
        rt_draw_page(count);
    } else {
        dos_draw_page(count);
    }
}

void panel_refresh(PanelCursor& cursor, int count) {
    draw_empty_rows(cursor.panel);
    if (count > 0) {
        panel_draw_lines(cursor.panel, count);
    }
    cursor.cursor_index = 0;
    cursor.cursor_row = 0;
}

void cursor_up(PanelCursor& cursor, int count) {
    if (cursor.cursor_index == 0 || count < 1) {
        return;
    }
    // At row 0 the list scrolls down, so the line being left now sits on row 1 and is redrawn
    // there. Index 20 on row 0 becomes index 19 on row 0.
    if (cursor.cursor_row == 0) {
        scroll_list(cursor, kScrollDown);
    } else {
        --cursor.cursor_row;
    }
    draw_line_normal(cursor, cursor.cursor_index, cursor.cursor_row + 1);
    --cursor.cursor_index;
    draw_line_as_cursor(cursor, cursor.cursor_index, cursor.cursor_row);
}

void cursor_down(PanelCursor& cursor, int count) {
    if (cursor.cursor_index == count - 1 || count < 1) {
        return;
    }
    // The mirror case: at row 16 the list scrolls up and the line being left, now on row 15, is
    // redrawn there.
    if (cursor.cursor_row == kLastListRow) {
        scroll_list(cursor, kScrollUp);
    } else {
        ++cursor.cursor_row;
    }
    draw_line_normal(cursor, cursor.cursor_index, cursor.cursor_row - 1);
    ++cursor.cursor_index;
    draw_line_as_cursor(cursor, cursor.cursor_index, cursor.cursor_row);
}

void cursor_home(PanelCursor& cursor, int count) {
    if (cursor.cursor_index == 0 || count < 1) {
        return;
    }
    cursor.cursor_index = 0;
    cursor.cursor_row = 0;
    panel_draw_lines(cursor.panel, count);
}

void cursor_end(PanelCursor& cursor, int count) {
    if (cursor.cursor_index == count - 1 || count < 1) {
        return;
    }
    const int shown = std::min(count, kListRows);
    for (int row = shown - 1; row >= 0; --row) {
        draw_line_normal(cursor, count - shown + row, row);
    }
    draw_line_as_cursor(cursor, count - 1, shown - 1);
    cursor.cursor_index = count - 1;
    cursor.cursor_row = std::min(count - 1, kLastListRow);
}

void cursor_page_down(PanelCursor& cursor, int count) {
    const int top = cursor.cursor_index - cursor.cursor_row;
    if (count < 2 * kListRows || top > count - 2 * kListRows) {
        cursor_end(cursor, count);
        return;
    }
    draw_page_from(cursor, top + kListRows);
}

void cursor_page_up(PanelCursor& cursor, int count) {
    const int top = cursor.cursor_index - cursor.cursor_row;
    if (top < kListRows) {
        cursor_home(cursor, count);
        return;
    }
    draw_page_from(cursor, top - kListRows);
}

void cursor_toggle(PanelCursor& cursor, int count) {
    if (count < 1) {
        return;
    }
    const int line = cursor.cursor_index;
    // A line that cannot be selected is passed over as Down would, so repeated Ins still walks the
    // list.
    if (!panel_is_selectable(cursor.panel, line)) {
        cursor_down(cursor, count);
        return;
    }
    if (panel_is_selected(cursor.panel, line)) {
        panel_unselect(cursor.panel, line);
    } else {
        panel_select(cursor.panel, line);
    }
    draw_line_normal(cursor, line, cursor.cursor_row);
    // On the last line the index stays, and the toggled line is drawn as the cursor again.
    if (cursor.cursor_index < count - 1) {
        ++cursor.cursor_index;
        if (cursor.cursor_row == kLastListRow) {
            scroll_list(cursor, kScrollUp);
        } else {
            ++cursor.cursor_row;
        }
    }
    draw_line_as_cursor(cursor, cursor.cursor_index, cursor.cursor_row);
}

void ask_select_all(PanelCursor& cursor, int count) {
    if (count < 1) {
        return;
    }
    // ui_ask gives 0 for Yes; on any other answer only the panel's viewport is set again after the
    // box.
    if (ui_ask(-1, -1, " Select ", "    Select all files?    ") != 0) {
        panel_set_viewport(cursor.panel);
        return;
    }
    panel_select_all(cursor.panel, count);
    panel_refresh(cursor, count);
}

void ask_unselect_all(PanelCursor& cursor, int count) {
    if (count < 1) {
        return;
    }
    if (ui_ask(-1, -1, " Unselect ", "   Unselect all files?   ") != 0) {
        panel_set_viewport(cursor.panel);
        return;
    }
    panel_clear_selection(cursor.panel);
    panel_refresh(cursor, count);
}

void cursor_leave(const PanelCursor& cursor, int count) {
    if (count >= 1) {
        draw_line_normal(cursor, cursor.cursor_index, cursor.cursor_row);
    }
}

bool cursor_key(PanelCursor& cursor, int count, int scan) {
    switch (scan) {
    case platform::kScanUp:
        cursor_up(cursor, count);
        return true;
    case platform::kScanDown:
        cursor_down(cursor, count);
        return true;
    case platform::kScanHome:
    case platform::kScanLeft:
        cursor_home(cursor, count);
        return true;
    case platform::kScanEnd:
    case platform::kScanRight:
        cursor_end(cursor, count);
        return true;
    case platform::kScanPgDn:
        cursor_page_down(cursor, count);
        return true;
    case platform::kScanPgUp:
        cursor_page_up(cursor, count);
        return true;
    case platform::kScanIns:
        cursor_toggle(cursor, count);
        return true;
    // Any other scan code is left to the caller's own keys.
    default:
        return false;
    }
}
