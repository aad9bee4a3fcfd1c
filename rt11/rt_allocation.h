// Choosing the place of a new file on a volume.
//
// Works on the volume's loaded directory: the existing-file test looks
// the name up in each loaded segment's sorted names (rt_directory_index.h);
// the free area is the first large
// enough one in the order the caller lists the candidates (a panel lists
// them in its own line order, a command line in directory order).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rt11/rt_volume.h"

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

// A free area as a listing shows it: its blocks and its entry's place.
struct RtFreeArea {
    uint16_t start;
    uint16_t end;       // start + length
    uint16_t segment;   // slot index
    uint16_t position;  // position in the segment, from 1
};

// The first file entry of the loaded directory by name, in walk order.  1
// with its slot index and 0-based entry index, 0 when there is none.
int rt_find_file(RtVolume& volume, std::string_view name, std::string_view extension, uint16_t& segment,
                 uint16_t& entry, bool& is_protected);

// Whether the loaded directory holds a file of the RT-11 name `rt_name`
// ("NAME.EXT" or "NAME").
bool rt_has_file(RtVolume& volume, std::string_view rt_name);

// Blocks a file of `size` bytes takes: whole 512-byte blocks, the last one
// partly used.  Sizes beyond what a volume can hold give 65536.
uint32_t rt_blocks_for(uint64_t size);

// Takes the first of `areas` that holds `needed` blocks into the
// allocation (start, end, length, segment, entry, split, found).  Areas a
// spoiled directory places in front of the first data block (over the
// directory itself) or past the volume's last block are never taken.
bool rt_first_fit(std::span<const RtFreeArea> areas, uint16_t first_data_block, uint32_t volume_blocks,
                  uint32_t needed, RtAllocation& allocation);
