// The one-line input dialog and its line editor.
//
// The editor is always in insert mode and never scrolls: the field is
// m + 1 cells wide (the last one for the cursor after a full text) and the
// text never grows past m characters.  Only printable ASCII (0x20..0x7E)
// can be typed.  The first character key replaces the initial text; cursor
// keys before it keep the text for editing, Backspace does not count.
#pragma once

#include <string>
#include <string_view>

// A single-framed box (yellow on black, light green title) of width
// max(title, m) + 5 and height 3 at column, row (-1 centres), with the
// editor in it.  Result as ui_edit_line's.
int ui_input(int column, int row, std::string_view title, int max_length,
             std::string& buffer);

// Edits buffer in the field at viewport-relative (x, y).  Enter returns
// the length of the text (0 when empty); ESC empties the buffer and returns
// 0.  An initial text longer than max_length is cut to it.
int ui_edit_line(int x, int y, int max_length, std::string& buffer);
