// Direct cell access to the 80 x 25 screen: single cells, raw text, and
// rectangles saved to and restored from a caller's buffer.  Everything here
// does nothing while video_ok is 0.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct Cell {
    uint8_t ch;
    uint8_t attr;
};

// Writes the bytes of text (up to its end or a NUL) from the 0-based cell
// (column, row) on, verbatim: no escapes, no clipping at the row's end (a
// long text goes on in the next row, as in video memory).  Bytes that
// would land outside the screen are dropped.
void put_text_raw(int column, int row, std::string_view text, int attr);

// One cell, 1-based absolute; cells off the screen are ignored.
void put_cell(int column, int row, uint8_t ch, int attr);
Cell get_cell(int column, int row);

// Bytes needed for the rectangle [left..right] x [top..bottom].
std::size_t rect_bytes(int left, int top, int right, int bottom);

// Copy the rectangle row by row, left to right, two bytes per cell, into
// or out of the buffer.  Cells off the screen keep their place in the
// buffer but are not touched; a buffer too small ends the copy early.
void save_rect(int left, int top, int right, int bottom, std::span<uint8_t> buffer);
void restore_rect(int left, int top, int right, int bottom,
                  std::span<const uint8_t> buffer);
