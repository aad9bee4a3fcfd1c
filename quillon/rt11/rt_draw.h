// Drawing the RT panel's first page with its selection and cursor.
//
// The RT panel's list area is the panel window's interior, columns 2 to 38
// of rows 5 to 21: 17 lines of 37 characters.
#pragma once

inline constexpr int kRtListLeft = 2;
inline constexpr int kRtListTop = 5;
inline constexpr int kRtListRight = 38;
inline constexpr int kRtListBottom = 21;
inline constexpr int kRtPageLines = kRtListBottom - kRtListTop + 1;  // 17

// Makes the list area the viewport again (dialogs leave their own).
void rt_activate_list_area();

// Makes the list area the viewport and writes lines 0 to the smaller of
// count and 17, minus 1: light grey on the panel background, yellow when
// selected.  Line 0 then shows as the cursor line: black on cyan, yellow
// on cyan when selected (0x09 in the monochrome scheme).  Rows below the
// last line are left as they are.
void rt_draw_lines(int count);

// The attributes of a list line.
int rt_line_attr(int selected);
int rt_cursor_attr(int selected);
