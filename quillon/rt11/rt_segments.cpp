/*
 * Panel-facing calls over the engine's segment functions on rt_volume. The dirty-segment write
 * passes an engine error to rt_take_error and answers -1.
 */
#include "quillon/rt11/rt_segments.h"

RtSegmentTable& rt_segments = rt_volume.segments;

RtSegment* rt_first_segment()
{
    return rt_first_segment(rt_volume);
}

int rt_write_segment(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer)
{
    RtError error;
    return rt_write_segment(rt_volume, block, buffer, error);
}

int rt_write_dirty_segments()
{
    RtError error;
    if (rt_write_dirty_segments(rt_volume, error) != 0) {
        rt_take_error(error);
        return -1;
    }
    return 0;
}
