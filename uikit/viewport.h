// The viewport: the one rectangle that relative output (ui_text,
// view_put_char, view_goto) is placed in.  Windows make themselves the
// viewport when opened or activated; nothing restores it automatically.
#pragma once

#include <cstdint>

// 1-based, inclusive.  An invalid rectangle (outside 1..80 x 1..25, or
// right < left, or bottom < top) is ignored.  A valid one becomes the
// viewport and the hardware cursor goes to its top-left cell.
void set_viewport(int left, int top, int right, int bottom);

// Viewport size in cells.
int viewport_width();
int viewport_height();

// Blanks the viewport in attribute 0x07 (BIOS scroll).
void clear_viewport();

// Scrolls the viewport, or its interior when inset = 1, by `lines` rows
// (0 is taken as 1): direction 1 up, 2 down, anything else nothing.  New
// rows are blanks in fill_attr.
void scroll_viewport(int inset, int direction, int fill_attr, int lines);

// One cell at viewport-relative (x, y), written when x and y are within the
// viewport's width and height.
void view_put_char(int x, int y, uint8_t ch, int attr);

// Hardware cursor to viewport-relative (x, y), same bounds.
void view_goto(int x, int y);
