// Cell and rectangle access to video memory.  Every write is checked
// against the 80 x 25 screen: rectangles from callers (a shadow on the last
// column, a window placed too far right) never reach past video memory.
#include "uikit/cells.h"

#include "uikit/video_state.h"

namespace {

bool on_screen(int column0, int row0) {
    return column0 >= 0 && column0 < kColumns && row0 >= 0 && row0 < kRows;
}

std::size_t cell_offset(int column0, int row0) {
    return static_cast<std::size_t>(row0 * kRowBytes + column0 * 2);
}

// Walks the rectangle row by row, left to right, two buffer bytes per cell:
// `copy` gets the offset of each cell on the screen and its place in the
// buffer.  Cells off the screen keep their place but are skipped; the walk
// stops where a buffer of `size` bytes ends.
template <typename Copy>
void walk_rect(int left, int top, int right, int bottom, std::size_t size, Copy copy) {
    std::size_t at = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column, at += 2) {
            if (at + 2 > size) {
                return;
            }
            if (on_screen(column - 1, row - 1)) {
                copy(cell_offset(column - 1, row - 1), at);
            }
        }
    }
}

}  // namespace

void put_text_raw(int column, int row, std::string_view text, int attr) {
    uint8_t* mem = video_cells();
    if (mem == nullptr) {
        return;
    }
    long cell = static_cast<long>(row) * kColumns + column;
    for (char c : text) {
        if (c == '\0') {
            break;
        }
        if (cell >= 0 && cell < static_cast<long>(kColumns) * kRows) {
            mem[cell * 2] = static_cast<uint8_t>(c);
            mem[cell * 2 + 1] = static_cast<uint8_t>(attr);
        }
        ++cell;
    }
}

void put_cell(int column, int row, uint8_t ch, int attr) {
    uint8_t* mem = video_cells();
    if (mem == nullptr || !on_screen(column - 1, row - 1)) {
        return;
    }
    std::size_t at = cell_offset(column - 1, row - 1);
    mem[at] = ch;
    mem[at + 1] = static_cast<uint8_t>(attr);
}

Cell get_cell(int column, int row) {
    uint8_t* mem = video_cells();
    if (mem == nullptr || !on_screen(column - 1, row - 1)) {
        return Cell{0, 0};
    }
    std::size_t at = cell_offset(column - 1, row - 1);
    return Cell{mem[at], mem[at + 1]};
}

std::size_t rect_bytes(int left, int top, int right, int bottom) {
    if (right < left || bottom < top) {
        return 0;
    }
    return static_cast<std::size_t>(right - left + 1) *
           static_cast<std::size_t>(bottom - top + 1) * 2;
}

void save_rect(int left, int top, int right, int bottom, std::span<uint8_t> buffer) {
    uint8_t* mem = video_cells();
    if (mem == nullptr) {
        return;
    }
    walk_rect(left, top, right, bottom, buffer.size(), [&](std::size_t cell, std::size_t at) {
        buffer[at] = mem[cell];
        buffer[at + 1] = mem[cell + 1];
    });
}

void restore_rect(int left, int top, int right, int bottom,
                  std::span<const uint8_t> buffer) {
    uint8_t* mem = video_cells();
    if (mem == nullptr) {
        return;
    }
    walk_rect(left, top, right, bottom, buffer.size(), [&](std::size_t cell, std::size_t at) {
        mem[cell] = buffer[at];
        mem[cell + 1] = buffer[at + 1];
    });
}
