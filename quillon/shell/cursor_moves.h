// The cursor of a panel key loop: which line it is on, on which row of
// the 17-row list area, and the keys that move it, scroll the list and
// toggle the selection.  The same rules serve both panels.
//
// The line on list row r is cursor_index - cursor_row + r.  Always
// 0 <= cursor_row <= 16 and cursor_row <= cursor_index.  A count below 1
// means the panel has no lines, and every key here then does nothing.
#pragma once

inline constexpr int kLastListRow = 16;

struct PanelCursor {
    int panel = 0;         // kPanelRt or kPanelDos
    int cursor_index = 0;  // line under the cursor
    int cursor_row = 0;    // its row in the list area, 0 .. 16
};

// Draws line `line` on list row `row` (0-based) in its ordinary colour or
// as the cursor line, by its selection state.
void draw_line_normal(const PanelCursor& cursor, int line, int row);
void draw_line_as_cursor(const PanelCursor& cursor, int line, int row);

// The full redraw: the empty rows, then (with lines) the first page with
// the cursor on line 0; the cursor goes to line 0, row 0.
void panel_refresh(PanelCursor& cursor, int count);

// The inactive panel after its listing was read again: the empty rows,
// then the first page plain (no selection colours, no cursor).  The
// empty rows go first so that a shorter listing, or none after an aborted
// read, leaves no line of the old one behind.
void draw_plain_page(int panel, int count);

void cursor_up(PanelCursor& cursor, int count);
void cursor_down(PanelCursor& cursor, int count);
// Home and Left.
void cursor_home(PanelCursor& cursor, int count);
// End and Right.
void cursor_end(PanelCursor& cursor, int count);
// A page is turned only when a full page of 17 lines follows it; else the
// cursor goes to the last line.
void cursor_page_down(PanelCursor& cursor, int count);
void cursor_page_up(PanelCursor& cursor, int count);

// Ins: toggles the line under the cursor when it can be selected, and
// moves one line down (on the last line the cursor stays).
void cursor_toggle(PanelCursor& cursor, int count);

// "+" and "-": ask, and on Yes select every selectable line (or clear the
// selection) and refresh.
void ask_select_all(PanelCursor& cursor, int count);
void ask_unselect_all(PanelCursor& cursor, int count);

// Leaves the line under the cursor in its ordinary colour, so that a
// panel the user leaves shows no cursor line.
void cursor_leave(const PanelCursor& cursor, int count);

// The plain and extended keys the cursor rules own: cursor keys, Home,
// End, PgUp, PgDn, Ins ("+" and "-" ask, so the loops call them apart).
// True when the key was one of them.
bool cursor_key(PanelCursor& cursor, int count, int scan);
