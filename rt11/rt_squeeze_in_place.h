// Squeezing a volume whose directory has no room for a second copy of
// itself (too few free segment slots): each file moves down into the free
// area right in front of it, when that area is at least as long (the copy
// then never touches the old blocks); its data is copied and synced, and
// one block write of its directory segment then makes the entry point at
// the new place, the free area going behind it.  A move that would need
// two directory writes is not made (a free area and the file behind it on
// both sides of the middle of a segment, or a file beginning a segment
// and free space ending the one before), and the segments are not
// rewritten into fewer.  Files of type BAD, tentative entries and the free
// space in front of them stay.
#pragma once

#include <cstdint>

#include "rt11/rt_squeeze.h"

// As rt_squeeze_volume, filling report.moved and report.stayed.
int rt_squeeze_in_place(RtVolume& volume, const RtProgress& progress, RtSqueezeReport& report, RtError& error,
                        uint32_t chunk_blocks);
