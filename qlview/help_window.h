// The help window: a framed 70 x 18 window at column 5, row 4, with 16
// text rows, a scroll bar in its right frame and the key hint in its bottom
// frame.  Rows and columns below are relative to the window (its frame is
// row and column 1).
#pragma once

#include <cstdint>

#include "qlview/help_text.h"
#include "uikit/window.h"

inline constexpr int kHelpWindowX = 5;
inline constexpr int kHelpWindowY = 4;
inline constexpr int kHelpWindowWidth = 70;
inline constexpr int kHelpWindowHeight = 18;

// Text rows 0 .. 15 are window rows 2 .. 17.
inline constexpr int kHelpTextRows = 16;
inline constexpr int kHelpFirstTextRow = 2;

// The scroll bar lies on the right frame: arrows on rows 3 and 16, the
// track between them, the thumb on one of rows 4 .. 15.
inline constexpr int kHelpBarColumn = 70;
inline constexpr int kHelpBarTop = 3;
inline constexpr int kHelpBarBottom = 16;
inline constexpr int kHelpThumbFirst = 4;
inline constexpr int kHelpThumbLast = 15;

// Code page 866 glyphs of the scroll bar.
inline constexpr uint8_t kHelpTrackChar = 0xB1;    // light shade
inline constexpr uint8_t kHelpUpArrow = 0x1E;      // up triangle
inline constexpr uint8_t kHelpDownArrow = 0x1F;    // down triangle
inline constexpr uint8_t kHelpThumbChar = 0x16;    // thick bar

// Attributes resolved from the colour scheme in force.
uint8_t help_frame_attr();   // window fill and frame
uint8_t help_title_attr();   // title and key hint
uint8_t help_text_attr();    // the lines
uint8_t help_track_attr();   // track
uint8_t help_arrow_attr();   // arrows and thumb
uint8_t help_blank_attr();   // rows cleared or scrolled in

// Opens the window with its title and draws the key hint; the window is
// the viewport afterwards.  0, or -1 when it could not be opened.
int help_window_open(Window& window);

// Track and arrows, without the thumb.
void help_draw_scroll_bar();

// The thumb's row for `top` in a text of `count` lines: row 4 at the top,
// row 15 at the end, never row 4 once the text has moved.
int help_thumb_row(int count, int top);

// Puts the track back at `old_row` and the thumb at `new_row`.
void help_move_thumb(int old_row, int new_row);

// Draws line i of the text on text row r (0 .. 15).  The row is not
// cleared first.  Lines outside the text draw nothing.
void help_draw_line(const HelpText& text, int i, int r);

// Blanks the 16 text rows.
void help_clear_text();

// Scrolls the text rows one row up (direction 1) or down (direction 2).
void help_scroll_text(int direction);
