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

// One segment written to blocks `block` and `block` + 1, one at a time,
// the second only if the first succeeded.  0 or -1 (error_code is the
// caller's).
int rt_write_segment(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer);

// Writes every loaded segment marked dirty, in slot order, each to its own
// blocks.  -1 with error_code 6 at the first failure.  Dirty flags stay:
// the next load re-reads every segment anyway.
int rt_write_dirty_segments();
