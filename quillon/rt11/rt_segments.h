// The directory segments of the volume in the RT panel, as last loaded:
// the engine's segment table of the panel's volume (rt11/rt_segments.h),
// with the panel's error_code convention.
#pragma once

#include <cstdint>
#include <span>

#include "rt11/rt11_format.h"
#include "rt11/rt_segments.h"
#include "quillon/rt11/panel_volume.h"

// The panel volume's segment table (rt_volume.segments).
extern RtSegmentTable& rt_segments;

// The slot of segment 1 (nullptr before the first load).
RtSegment* rt_first_segment();

// One segment: blocks `block` and `block` + 1, one at a time, the second
// only if the first succeeded.  0 or -1 (error_code is the caller's).
int rt_read_segment(uint16_t block, std::span<uint8_t, kRtSegmentBytes> buffer);
int rt_write_segment(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer);

// The segment in slot `index` as the last load read it; nullptr when that
// load did not reach it.
RtSegment* rt_loaded_segment(uint16_t index);

// Loads the chain from segment 1.  -1 with error_code 7 (a block could not
// be read), 8 (no memory for a slot) or 9 (a link to a segment already in
// the chain, beyond the directory's allotment or its blocks, a first
// segment that fails rt_check_directory, or a highest-segment word of
// segment 1 that differs from the chain's length).
int rt_read_segments();

// Segment 1's total must lie in 0 to 31 and its first data block must be
// at least 8 (boot, home, reserved and one segment come first); else
// error 9.
int rt_check_directory();

// Writes every loaded segment marked dirty, in slot order, each to its own
// blocks.  -1 with error_code 6 at the first failure.  Dirty flags stay:
// the next load re-reads every segment anyway.
int rt_write_dirty_segments();
