// The BIOS video services on the shared screen record: cursor, shape and
// scrolling work on the cells directly; showing them is the backend's job.
#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/screen_memory.h"
#include "platform/video.h"

namespace platform {
namespace {

ScreenMemory early_screen = [] {
    ScreenMemory s{};
    screen_memory_reset(s);
    return s;
}();
ScreenMemory* active_screen = &early_screen;

uint8_t* cell(ScreenMemory& s, int column, int row) {
    return &s.cells[(row * kScreenColumns + column) * 2];
}

void blank_row(ScreenMemory& s, int row, int left, int right, uint8_t attr) {
    for (int c = left; c <= right; ++c) {
        uint8_t* p = cell(s, c, row);
        p[0] = ' ';
        p[1] = attr;
    }
}

void copy_row(ScreenMemory& s, int from, int to, int left, int right) {
    std::memmove(cell(s, left, to), cell(s, left, from),
                 static_cast<std::size_t>(right - left + 1) * 2);
}

// Clips the rectangle to the screen; false when nothing of it is left.
bool clip(int& left, int& top, int& right, int& bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kScreenColumns - 1);
    bottom = std::min(bottom, kScreenRows - 1);
    return left <= right && top <= bottom;
}

}  // namespace

void screen_memory_reset(ScreenMemory& screen) {
    for (int i = 0; i < kVideoBytes; i += 2) {
        screen.cells[i] = ' ';
        screen.cells[i + 1] = 0x07;
    }
    screen.cursor_column = 0;
    screen.cursor_row = 0;
    screen.cursor_shape = 0x0607;
}

ScreenMemory& screen_memory() { return *active_screen; }

void screen_memory_use(ScreenMemory* screen) {
    active_screen = screen != nullptr ? screen : &early_screen;
}

uint8_t* video_memory() { return active_screen->cells; }

int video_mode() {
    const Backend* b = backend_current();
    return b != nullptr ? b->mode() : 3;
}

void cursor_get(int& column, int& row) {
    column = active_screen->cursor_column;
    row = active_screen->cursor_row;
}

void cursor_set(int column, int row) {
    // The BIOS keeps any position it is given; one off the screen simply
    // shows no cursor.  Keep it within one cell of the edges so that the
    // stored value stays meaningful.
    active_screen->cursor_column = std::clamp(column, 0, kScreenColumns);
    active_screen->cursor_row = std::clamp(row, 0, kScreenRows);
}

uint16_t cursor_shape_get() { return active_screen->cursor_shape; }

void cursor_shape_set(uint16_t shape) { active_screen->cursor_shape = shape; }

void scroll_up(int left, int top, int right, int bottom, int lines, uint8_t attr) {
    ScreenMemory& s = *active_screen;
    if (!clip(left, top, right, bottom)) return;
    const int height = bottom - top + 1;
    if (lines <= 0 || lines >= height) lines = height;
    for (int row = top; row + lines <= bottom; ++row) copy_row(s, row + lines, row, left, right);
    for (int row = bottom - lines + 1; row <= bottom; ++row) blank_row(s, row, left, right, attr);
}

void scroll_down(int left, int top, int right, int bottom, int lines, uint8_t attr) {
    ScreenMemory& s = *active_screen;
    if (!clip(left, top, right, bottom)) return;
    const int height = bottom - top + 1;
    if (lines <= 0 || lines >= height) lines = height;
    for (int row = bottom; row - lines >= top; --row) copy_row(s, row - lines, row, left, right);
    for (int row = top; row < top + lines; ++row) blank_row(s, row, left, right, attr);
}

void video_flush() {
    if (const Backend* b = backend_current()) b->flush();
}

void video_repaint_all() {
    if (const Backend* b = backend_current()) b->repaint_all();
}

void speaker_beep() {
    if (const Backend* b = backend_current()) b->beep();
}

}  // namespace platform
