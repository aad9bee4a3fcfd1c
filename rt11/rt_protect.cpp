#include "rt11/rt_protect.h"

#include <array>

#include "rt11/le_words.h"
#include "rt11/rt_segment_update.h"
#include "rt11/rt_segments.h"

int rt_set_protection(RtVolume& volume, const RtFileRef& file, bool protect, RtError& error)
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
    const std::size_t offset = rt_entry_offset(found.position - 1u, segment->entry_words) + kEntStatus;
    const uint16_t status = le_get16(segment->buffer, offset);
    le_put16(segment->buffer, offset,
             protect ? static_cast<uint16_t>(status | kStatusProtected)
                     : static_cast<uint16_t>(status & ~kStatusProtected));
    return rt_write_segment_change(volume, *segment, before, error);
}
