// Where an RT-11 block lies on a floppy: cylinder, head and sector for the
// two sector layouts.
//
// "MY/MZ" fills head 0 of a cylinder, then head 1, then the next cylinder,
// sectors in order.  "DY/DZ" uses the same order of logical sectors but
// places them with a 2:1 interleave whose start moves by two sectors from
// one cylinder to the next, and shifts every cylinder up by one (logical
// cylinder 0 lies on physical cylinder 1, the last one wraps to 0).
#pragma once

#include <cstdint>

inline constexpr uint8_t kFloppySequential = 0;   // "MY/MZ"
inline constexpr uint8_t kFloppyInterleaved = 1;  // "DY/DZ"

struct FloppyGeometry {
    int tracks;      // cylinders
    int heads;       // sides
    int sectors;     // sectors per track
    uint8_t layout;  // kFloppySequential or kFloppyInterleaved
};

struct FloppyAddress {
    int cylinder;
    int head;
    int sector;  // 1-based
};

// Physical sector of logical sector 1..10 on a track of logical cylinder
// `cylinder`, in the interleaved layout; 0 when the layout has no place for
// that sector (tracks of more than 10 sectors).
int floppy_interleave_sector(int cylinder, int logical_sector);

// The blocks of a floppy of this geometry (0 for one without tracks,
// sides or sectors).
uint32_t floppy_blocks(const FloppyGeometry& geometry);

// Maps a block of the floppy with its geometry and layout.  Returns 0, or
// the diskette status that refuses the block without touching the drive:
// kRtStatusOutsideDisk when it lies outside the geometry,
// kRtStatusSectorNotFound for an interleaved sector beyond the tenth.
uint16_t floppy_map_block(const FloppyGeometry& geometry, uint32_t block, FloppyAddress& address);
