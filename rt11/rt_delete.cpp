#include "rt11/rt_delete.h"

#include "rt11/le_words.h"
#include "rt11/rt_merge.h"
#include "rt11/rt_segment_update.h"
#include "rt11/rt_segments.h"

int rt_delete_file(RtVolume& volume, const RtFileRef& file, RtError& error)
{
    RtEntryView found{};
    if (rt_locate_file(volume, file, found, error) != 0)
        return -1;
    RtSegment* segment = rt_loaded_segment(volume, found.segment);
    if (segment == nullptr) {
        error.code = kRtErrDirectory;
        return -1;
    }
    const std::array<uint8_t, kRtSegmentBytes> before = segment->buffer;
    le_put16(segment->buffer, rt_entry_offset(found.position - 1u, segment->entry_words) + kEntStatus, kStatusEmpty);
    rt_merge_empty_areas(*segment);
    return rt_write_segment_change(volume, *segment, before, error);
}
