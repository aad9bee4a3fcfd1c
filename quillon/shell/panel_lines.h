// What the panel key loops need of a panel's lines, whichever panel it
// is: the texts, the selection and its colours, the list area and the
// empty row.  `panel` is kPanelRt or kPanelDos (panel_sort.h).
//
//   selectable line   RT: a file (not a free area); DOS: not a directory
//   ordinary colours  light grey on the panel colour, yellow when selected
//   cursor colours    black on cyan, yellow on cyan when selected (0x09 on
//                     a monochrome screen)
#pragma once

#include <string_view>

// The panel's list area becomes the viewport.
void panel_set_viewport(int panel);

// Line `line`'s 37-character text (empty for an index with no text).
std::string_view panel_line_text(int panel, int line);

int panel_is_selected(int panel, int line);
int panel_is_selectable(int panel, int line);
void panel_select(int panel, int line);
void panel_unselect(int panel, int line);
void panel_select_all(int panel, int count);
void panel_clear_selection(int panel);

int panel_line_attr(int panel, int selected);
int panel_cursor_attr(int panel, int selected);

// The row every list row shows while empty: blanks and the column bars.
std::string_view panel_empty_row(int panel);

// The first page with the selection colours and the cursor on line 0.
void panel_draw_lines(int panel, int count);
