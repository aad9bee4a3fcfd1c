// Choosing the place of a new file on the RT-11 volume.
//
// Works on the directory and line list of the last RT panel load: the
// existing-file test walks every entry of the loaded segments (files the
// panel mask hides included), the free area is the first large enough one
// in the panel's line order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct RtAllocation {
    uint16_t start = 0;    // first block of the new file (the free area's first block)
    uint16_t end = 0;      // start + length
    uint16_t length = 0;   // blocks needed (0 for an empty file)
    uint16_t segment = 0;  // slot index of the segment holding the free area's entry
    uint16_t entry = 0;    // 0-based index of the free area's entry in that segment
    uint8_t split = 0;     // 1 when the free area is longer than needed
    std::string name;      // the RT-11 name, "NAME.EXT" or "NAME"
    // A free area was found.  A length of 0 is a real empty file, so the
    // length alone cannot say it.
    bool found = false;
    // The file of the same name that the new one replaces.  It stays in the
    // directory until the new file's entry is written, and goes in the same
    // step, so no failure on the way can lose it.
    bool replaces = false;
    uint16_t old_segment = 0;
    uint16_t old_entry = 0;
};

// A file entry of the loaded directory by name, whatever the panel mask
// shows.  1 with its slot index and 0-based entry index, 0 when there is
// none.  Restarts the directory walker.
int rt_find_file(std::string_view name, std::string_view extension, uint16_t& segment,
                 uint16_t& entry, bool& is_protected);

// Blocks a file of `size` bytes takes: whole 512-byte blocks, the last one
// partly used.  Sizes beyond what a volume can hold give 65536.
uint32_t rt_blocks_for(uint64_t size);

// Offers to replace a file of the RT-11 name `rt_name` ("NAME.EXT") and
// takes the first sufficient free area in panel order.  1 with the
// allocation filled; 0 after a message (no room) or when the user declined
// to replace the old file or, for a protected one, to delete it.
int rt_allocate(std::string_view rt_name, uint64_t size, RtAllocation& allocation);
