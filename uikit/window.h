// Framed windows with a title and an optional shadow, which keep what they
// cover and give it back when closed.
//
// The caller owns the record (usually a local or a static), fills the
// first nine fields and calls window_open; windows are closed in the
// reverse order of opening.  A window's viewport is its whole rectangle,
// frame included: text inside the frame starts at x = 2, y = 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

struct Window {
    int x = -1;           // left column, 1-based; -1 centres horizontally
    int y = -1;           // top row, 1-based; -1 centres vertically
    int width = 0;        // columns, frame included
    int height = 0;       // rows, frame included
    int shadow = 0;       // 1: a shadow one cell right and below
    int frame_style = 2;  // 0 blank, 1 single line, other double line
    int fill_attr = 0x07;
    int frame_attr = 0x07;
    int title_attr = 0x07;

    int is_open = 0;
    // The cells under the window and its shadow; empty when nothing is kept.
    std::unique_ptr<uint8_t[]> saved_background;
    std::size_t saved_bytes = 0;
};

// The frame characters of a style: top-left, horizontal, top-right,
// vertical, bottom-left, bottom-right (code page 866 bytes).
struct FrameSet {
    uint8_t top_left;
    uint8_t horizontal;
    uint8_t top_right;
    uint8_t vertical;
    uint8_t bottom_left;
    uint8_t bottom_right;
};
FrameSet frame_set(int style);

// The window's rectangle, 1-based inclusive, with centring resolved
// (left = (80 - width) / 2 + 1, top = (25 - height) / 2 + 1).  Without the
// shadow.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};
Rect window_rect(const Window& window);

// Saves what the window covers, draws it (fill, frame, title when shorter
// than width - 2, shadow) and makes it the viewport.  0, or -1 with nothing
// drawn when memory runs out or the size is not positive.
int window_open(Window& window, std::string_view title);

// Puts back what the window covered (its shadow too) and frees the copy.
// The viewport stays where it was.  Nothing happens without a saved copy.
void window_close(Window& window);

// The window's rectangle becomes the viewport again.
void window_activate(const Window& window);
