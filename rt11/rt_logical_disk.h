// Logical disks: a volume stored as a file inside another volume.
//
// The inner volume lies on a window device over the outer one's blocks of
// the file, so no request of the inner volume ever leaves the file.
#pragma once

#include <cstdint>

#include "rt11/rt_volume.h"
#include "rt11/rt_walker.h"

// Whether a file from `start` to `end` (start + length) can hold a volume
// inside a volume of `volume_blocks` blocks: it must not start at block 0
// (the outer volume's own boot and home blocks) nor end beyond the outer
// volume.  Start and end come from a directory that may be spoiled.
bool rt_logical_disk_fits(uint32_t start, uint32_t end, uint32_t volume_blocks);

// Opens the file `file` of the outer volume (of `outer_blocks` blocks) as
// the volume `inner`, whose directory the caller then loads.  0; or -1
// with code 9 when the file cannot hold a volume (see above).
int rt_open_logical_disk(const RtVolume& outer, uint32_t outer_blocks, const RtEntryView& file, RtVolume& inner,
                         RtError& error);
