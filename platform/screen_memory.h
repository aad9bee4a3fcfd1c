// The screen state that both backends share: the 80 x 25 cells, the cursor
// position and the cursor shape, in one plain record.  The terminal backend
// places this record in memory that a child program can map too, so the
// record holds only fixed-size fields and no pointers.
//
// Internal to the platform layer.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace platform {

struct ScreenMemory {
    uint8_t cells[kVideoBytes];  // character byte, attribute byte, row after row
    int32_t cursor_column;       // 0-based
    int32_t cursor_row;          // 0-based
    uint16_t cursor_shape;       // start line << 8 | end line; bit 13 hides
};

// Blank cells of attribute 0x07, cursor at 0,0, shape 0x0607.
void screen_memory_reset(ScreenMemory& screen);

// The record every video service works on.  Before a backend is open it is
// a private record of this layer, so early calls never touch a null
// pointer.
ScreenMemory& screen_memory();
void screen_memory_use(ScreenMemory* screen);

}  // namespace platform
