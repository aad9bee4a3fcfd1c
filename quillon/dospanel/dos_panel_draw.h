// Drawing the DOS panel's list, without or with its selection and cursor,
// and its path line.
//
// The DOS list area is columns 41 to 77 of rows 5 to 21; the path line is
// columns 41 to 77 of row 23.
#pragma once

#include <string>

inline constexpr int kDosListLeft = 41;
inline constexpr int kDosListTop = 5;
inline constexpr int kDosListRight = 77;
inline constexpr int kDosListBottom = 21;
inline constexpr int kDosPageLines = kDosListBottom - kDosListTop + 1;  // 17
inline constexpr int kDosPathRow = 23;
// The widest path the path line shows; longer ones are shortened.
inline constexpr int kDosPathWidth = 35;

// Makes the DOS list area the viewport and writes the first page of line
// texts in light grey on the panel background: no selection colours, no
// cursor line, as the panel looks while the other panel is active.
void dos_draw_page(int count);

// Makes the DOS list area the viewport and writes the first page of line
// texts in the panels' list colours (rt_draw.h): light grey, yellow when
// selected, then line 0 as the cursor line.
void dos_draw_lines(int count);

// The current drive and directory the DOS way ("C:\home\user"), shortened
// to 35 characters.  in_info 0: on the path line, yellow on the panel
// background, over blanks.  in_info 1: centred on row 7 of the current
// window, yellow on the dialog background.
void dos_show_path(int in_info);

// Blanks of the path line, black on the panel background.
void dos_blank_path_line();

// The current drive's letter and directory as the path line shows them,
// before shortening: "C:\" at the root.  Control bytes of the host's names
// show as '_', so that no name can act as a colour escape.
std::string dos_current_path();
