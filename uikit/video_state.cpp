// Mode detection and the cursor services; the only place that asks the
// platform for the video memory.
#include "uikit/video_state.h"

#include "platform/video.h"

VideoState video;

// Columns and rows are fixed at 80 x 25 whatever the mode. An unsupported mode clears video_ok and
// returns 0, leaving video_segment as it was.
int video_init() {
    video.columns = kColumns;
    video.rows = kRows;
    video.mode = video_mode_get();
    video.video_offset = 0;
    if (video.mode == 2 || video.mode == 3) {
        video.video_segment = 0xB800;
    } else if (video.mode == 7) {
        video.video_segment = 0xB000;
    } else {
        video.video_ok = 0;
        return 0;
    }
    video.video_ok = 1;
    return video.mode;
}

int video_mode_get() {
    // Only the low byte of the platform value is taken as the mode.
    return platform::video_mode() & 0xFF;
}

uint8_t* video_cells() {
    if (!video.video_ok) {
        return nullptr;
    }
    return platform::video_memory();
}

void cursor_get(int& column, int& row) {
    platform::cursor_get(column, row);
    // The platform counts from 0 and the kit from 1.
    ++column;
    ++row;
}

void cursor_set(int column, int row) {
    // A request outside 1..80 x 1..25, or one made while video_ok is 0, is dropped silently.
    if (video.video_ok && column >= 1 && column <= kColumns && row >= 1 && row <= kRows) {
        platform::cursor_set(column - 1, row - 1);
    }
}

uint16_t cursor_shape_get() {
    return platform::cursor_shape_get();
}

void cursor_shape_set(uint16_t shape) {
    platform::cursor_shape_set(shape);
}
