/*
 * Checks that a directory entry can hold a volume and, when it can, aims the inner volume at a
 * window over the file's blocks, named outer:NAME.EXT.
 */
#include "rt11/rt_logical_disk.h"

#include "rt11/window_device.h"

bool rt_logical_disk_fits(uint32_t start, uint32_t end, uint32_t volume_blocks)
{
    return start != 0 && end >= start && end <= volume_blocks;
}

int rt_open_logical_disk(const RtVolume& outer, uint32_t outer_blocks, const RtEntryView& file, RtVolume& inner,
                         RtError& error)
{
    const uint32_t start = file.start;
    const uint32_t end = start + file.length;
    if (file.name_words[0] == 0 || !rt_logical_disk_fits(start, end, outer_blocks)) {
        error.code = kRtErrDirectory;
        return -1;
    }
    inner.device = rt_window_device(outer.device, start, file.length);
    inner.device.name = outer.device.name + ":" + file.name + "." + file.extension;
    // Reset so nothing loaded for what `inner` held before survives.
    inner.segments = RtSegmentTable{};
    inner.walk = RtWalkState{};
    return 0;
}
