// Giving a volume a new, empty directory.
//
// Writes block 0 (zeros), the home block the system's own initializer
// writes, and directory segment 1 holding one empty area over every block
// behind the directory, in that order.  Nothing else is written: the data
// of former files stays on the disk but is no longer described.
#pragma once

#include <cstdint>

#include "rt11/rt_volume.h"

// The smallest volume a directory fits on: boot, home, four reserved
// blocks and one two-block segment.
inline constexpr uint16_t kRtSmallestVolume = 8;

// Segments the directory of a volume of `volume_blocks` is given: one per
// 512 blocks and one more, at most 31, so a volume of 10240 blocks or more
// still gets a directory the loader accepts.
uint16_t rt_segments_for(uint16_t volume_blocks);

// Initializes the first `volume_blocks` blocks of the volume's device.
// 0; or -1 with code 8 (no memory) or 6 (a block could not be written, or
// the volume is smaller than kRtSmallestVolume, in which case nothing is
// written).
int rt_initialize(RtVolume& volume, uint16_t volume_blocks, RtError& error);
