// Giving the volume the RT panel shows a new, empty directory.
//
// Writes block 0 (zeros), the home block, and directory segment 1 holding
// one empty area over every block behind the directory, in that order.
// Nothing else is written: the data of former files stays on the disk but
// is no longer described.  A mounted logical disk is initialized inside
// its file, since every block number passes through the work disk's base.
#pragma once

#include <cstdint>

// The smallest volume a directory fits on: boot, home, four reserved
// blocks and one two-block segment.
inline constexpr uint16_t kRtSmallestVolume = 8;

// Segments the directory of a volume of `volume_blocks` is given: one per
// 512 blocks and one more, at most 31, so a volume of 10240 blocks or more
// still gets a directory the loader accepts.
uint16_t rt_segments_for(uint16_t volume_blocks);

// The size of the volume a new directory describes: the work disk's
// volume, shortened for an image of a device whose last blocks the system
// keeps for itself (rt_device_sizes.h).
uint16_t rt_initialize_size();

// 0, or -1 with error_code 8 (no memory) or 6 (a block could not be
// written, or the volume is smaller than kRtSmallestVolume, in which case
// nothing is written).
int rt_initialize();

// The RT panel's F7: asks "  Initialize directory?  ", then initializes
// with a status box and reports a failure.  1 when the volume was
// initialized or a write was tried (the panels must be read again), 0 when
// the user declined, or the volume is too small or cannot be written now
// (told so).
int rt_initialize_volume();
