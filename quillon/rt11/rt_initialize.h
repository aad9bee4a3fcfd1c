// Giving the volume the RT panel shows a new, empty directory.
//
// Writes block 0 (zeros), the home block, and directory segment 1 holding
// one empty area over every block behind the directory, in that order.
// Nothing else is written: the data of former files stays on the disk but
// is no longer described.  A mounted logical disk is initialized inside
// its file, since every block number passes through the work disk's base.
#pragma once

#include <cstdint>

#include "rt11/rt_initialize.h"

// The size of the volume a new directory describes: the work disk's
// volume, shortened for a flat image of a device whose last blocks the
// system keeps for itself (rt_device_sizes.h).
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
