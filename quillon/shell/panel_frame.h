// The fixed screen of the file manager: the two panel windows with their
// column heads, the joins of the column bars to the frame, the separators
// that close the list areas, and the title line.
//
//   row 2        title "Quillon Ver. 3.1" from column 4, the clock at 74-78
//   rows 3-24    RT panel (columns 1-39) and DOS panel (columns 40-78)
//   row 4        column heads
//   rows 5-21    the list areas, 17 rows of 37 columns
//   row 22       separators
//   row 23       RT summary line, DOS path line
#pragma once

#include <string_view>

#include "quillon/dospanel/dos_panel_draw.h"
#include "quillon/rt11/rt_draw.h"
#include "uikit/window.h"

// A list area, 1-based and inclusive: each panel's own, side by side.
struct ListArea {
    int left;
    int top;
    int right;
    int bottom;
};
inline constexpr ListArea kRtListArea = {kRtListLeft, kRtListTop, kRtListRight, kRtListBottom};
inline constexpr ListArea kDosListArea = {kDosListLeft, kDosListTop, kDosListRight, kDosListBottom};
inline constexpr int kListRows = kRtPageLines;
static_assert(kDosPageLines == kListRows, "both list areas have the same rows");

// Open from start-up to the stop sequence.
extern Window rt_panel_window;
extern Window dos_panel_window;

// Open a panel window and draw its fixed contents; the empty list rows
// are drawn too, so that the columns show before anything is listed.
void draw_rt_frame();
void draw_dos_frame();

// "Quillon Ver. 3.1" at column 4 of row 2, light cyan on black.
void draw_title();

// The rows an empty list area shows: blanks with the column bars.
extern const std::string_view kRtEmptyRow;
extern const std::string_view kDosEmptyRow;

// Makes a panel's list area the viewport.
void set_rt_list_viewport();
void set_dos_list_viewport();

// The RT list area with the first page of lines 0 .. min(count, 17) - 1
// in light grey on the panel colour: no selection colours, no cursor, as
// the panel looks while the DOS panel is active.
void rt_draw_page(int count);
