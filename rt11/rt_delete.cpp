#include "rt11/rt_delete.h"

#include "rt11/le_words.h"
#include "rt11/rt_segments.h"

namespace {

// The segment and byte offset of a file entry, or nullptr.
RtSegment* file_entry(RtVolume& volume, uint16_t segment_index, uint16_t position, std::size_t& offset)
{
    if (position == 0)
        return nullptr;
    RtSegment* segment = rt_loaded_segment(volume, segment_index);
    if (segment == nullptr)
        return nullptr;
    offset = rt_entry_offset(position - 1u, segment->entry_words);
    if (offset + kEntFixedWords * 2 > kRtSegmentBytes || !rt_is_file(rt_get_entry(segment->buffer, offset)))
        return nullptr;
    return segment;
}

}  // namespace

int rt_file_entry_at(RtVolume& volume, uint16_t segment_index, uint16_t position, RtDirEntry& entry, RtError& error)
{
    std::size_t offset = 0;
    const RtSegment* segment = file_entry(volume, segment_index, position, offset);
    if (segment == nullptr) {
        error.code = kRtErrDirectory;
        return -1;
    }
    entry = rt_get_entry(segment->buffer, offset);
    return 0;
}

int rt_delete_file(RtVolume& volume, uint16_t segment_index, uint16_t position, RtError& error)
{
    std::size_t offset = 0;
    RtSegment* segment = file_entry(volume, segment_index, position, offset);
    if (segment == nullptr) {
        error.code = kRtErrDirectory;
        return -1;
    }
    le_put16(segment->buffer, offset + kEntStatus, kStatusEmpty);
    segment->dirty = true;
    return rt_write_segment(volume, segment->disk_block, segment->buffer, error);
}
