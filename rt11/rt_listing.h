// Listing a volume: its directory read afresh, every entry in directory
// order, and the figures a directory listing ends with.
#pragma once

#include <cstdint>
#include <vector>

#include "rt11/rt_walker.h"

struct RtListing {
    std::vector<RtEntryView> entries;  // files and free areas, in directory order
    uint16_t first_data_block = 0;     // segment 1's header word 4
    // The volume's size: the size given, or, for a volume that may grow
    // (a short image: simulators write only the blocks a volume has used,
    // dumps get cut), as far as its directory reaches.
    uint32_t volume_blocks = 0;
    int32_t files = 0;
    int32_t used_blocks = 0;  // blocks in files
    // What the directory's empty (and tentative) areas hold, as the system
    // counts it, never counting blocks in front of the first data block or
    // past the volume's end, nor more than files and directory leave.
    int32_t free_blocks = 0;
};

// Loads the directory of a volume of `volume_blocks` blocks and lists it.
// 0; or -1 with code 7 (a block could not be read), 8 (no memory) or 9 (an
// inconsistent directory, also one whose files and directory need more
// blocks than the volume has).
int rt_list_volume(RtVolume& volume, uint32_t volume_blocks, bool may_grow, RtListing& listing, RtError& error);
