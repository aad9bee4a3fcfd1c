// The one-line input dialog and its line editor.
//
// The editor is always in insert mode.  Its field shows `width` characters
// and one cell more, for the cursor after the last of them; the text holds
// at most m characters.  The plain editor's field is as wide as its text
// can grow (width = m), so nothing ever scrolls there.  A scrolling editor
// takes a text longer than its field - a path, say - and moves the text
// sideways as little as keeps the cursor in the field.  Only printable
// ASCII (0x20..0x7E) can be typed.  The first character key replaces the
// initial text; cursor keys before it keep the text for editing, Backspace
// does not count.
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

// The dialog and the editor for a text of up to max_length characters in
// a field of `width` characters (and the cursor's cell).  The dialog is
// max(title, width) + 5 wide.  An initial text longer than the field shows
// its end, where the cursor starts.
int ui_input_scrolling(int column, int row, std::string_view title, int width, int max_length,
                       std::string& buffer);
int ui_edit_scrolling(int x, int y, int width, int max_length, std::string& buffer);
