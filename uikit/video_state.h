// The kit's video state: the text mode found at start, the viewport that
// relative output goes to, and what screen_open saved of the user's
// screen.  Also the BIOS cursor services in the kit's 1-based columns and
// rows.
//
// Coordinates: put_cell, get_cell, save_rect, restore_rect, set_viewport,
// cursor_get, cursor_set and window rectangles are absolute and 1-based
// (column 1..80, row 1..25); put_text_raw is absolute and 0-based; ui_text,
// view_put_char and view_goto are 1-based relative to the viewport.
#pragma once

#include <cstdint>
#include <memory>

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kRowBytes = kColumns * 2;
inline constexpr int kScreenBytes = kColumns * kRows * 2;  // 4000

// What clearing the screen or the viewport leaves behind.
inline constexpr uint8_t kClearAttr = 0x07;

// Cursor shape with bit 13 set: the cursor is hidden.
inline constexpr uint16_t kCursorHidden = 0x2000;

struct VideoState {
    int video_ok = 0;       // 1 when the mode is 2, 3 or 7
    int mode = 0;           // BIOS mode found by video_init
    int columns = kColumns;
    int rows = kRows;
    uint16_t video_segment = 0;  // 0xB800 colour, 0xB000 monochrome
    uint16_t video_offset = 0;

    // The viewport, 0-based absolute and inclusive.  Until someone sets
    // one it is the whole screen.
    int view_left = 0;
    int view_right = kColumns - 1;
    int view_top = 0;
    int view_bottom = kRows - 1;

    // The user's screen as screen_open found it (80 x 25 cells + 2).
    std::unique_ptr<uint8_t[]> saved_screen;
    int saved_cursor_column = 1;  // 1-based
    int saved_cursor_row = 1;
    // The shape the input line shows the cursor in.  Until screen_open
    // takes the user's shape, the BIOS's usual two-line cursor.
    uint16_t saved_cursor_shape = 0x0607;
    int screen_is_open = 0;
};

extern VideoState video;

// Reads the BIOS mode: 2 and 3 give segment 0xB800, 7 gives 0xB000, each
// with video_ok = 1 and the mode as result; any other mode video_ok = 0 and
// result 0.
int video_init();
int video_mode_get();

// Video memory while the kit may write it (video_ok), else nullptr.
uint8_t* video_cells();

void cursor_get(int& column, int& row);
// Only when video_ok, and only to a cell of the screen.
void cursor_set(int column, int row);
uint16_t cursor_shape_get();
void cursor_shape_set(uint16_t shape);
