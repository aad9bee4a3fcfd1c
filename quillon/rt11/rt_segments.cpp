#include "quillon/rt11/rt_segments.h"

#include "quillon/disk/error_code.h"

RtSegmentTable& rt_segments = rt_volume.segments;

namespace {

// Runs an engine call on the panel's volume and takes over its error.
template <typename Call>
int on_panel_volume(Call call)
{
    RtError error;
    if (call(error) != 0) {
        rt_take_error(error);
        return -1;
    }
    return 0;
}

}  // namespace

RtSegment* rt_first_segment()
{
    return rt_first_segment(rt_volume);
}

RtSegment* rt_loaded_segment(uint16_t index)
{
    return rt_loaded_segment(rt_volume, index);
}

int rt_read_segment(uint16_t block, std::span<uint8_t, kRtSegmentBytes> buffer)
{
    RtError error;
    return rt_read_segment(rt_volume, block, buffer, error);
}

int rt_write_segment(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer)
{
    RtError error;
    return rt_write_segment(rt_volume, block, buffer, error);
}

int rt_check_directory()
{
    return on_panel_volume([](RtError& error) { return rt_check_directory(rt_volume, error); });
}

int rt_read_segments()
{
    if (on_panel_volume([](RtError& error) { return rt_read_segments(rt_volume, error); }) != 0)
        return -1;
    error_code = kErrNone;
    return 0;
}

int rt_write_dirty_segments()
{
    return on_panel_volume([](RtError& error) { return rt_write_dirty_segments(rt_volume, error); });
}
