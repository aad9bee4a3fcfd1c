#include "rt11/rt_insert.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "rt11/le_words.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_names.h"
#include "rt11/rt_segment_split.h"
#include "rt11/rt_segments.h"

namespace {

// The free area the allocation names must still be where the line list
// saw it: in front of the end mark, free, long enough, and starting at the
// allocation's first block.
bool area_matches(const RtSegment& segment, const RtAllocation& allocation, int end_index)
{
    if (static_cast<int>(allocation.entry) >= end_index)
        return false;
    uint32_t block = rt_get_segment_header(segment.buffer).first_block;
    for (uint32_t i = 0; i < allocation.entry; ++i)
        block += rt_get_entry(segment.buffer, rt_entry_offset(i, segment.entry_words)).length;
    const RtDirEntry area = rt_get_entry(segment.buffer, rt_entry_offset(allocation.entry, segment.entry_words));
    if (rt_is_file(area) || block != allocation.start || area.length < allocation.length)
        return false;
    return (area.length > allocation.length) == (allocation.split != 0);
}

// Moves entries allocation.entry .. end_index one entry further.  Only the
// end mark's status word is sure to fit; the rest of its entry is cut at
// the segment's end.
void open_slot(RtSegment& segment, uint32_t from, uint32_t end_index)
{
    const std::size_t source = rt_entry_offset(from, segment.entry_words);
    const std::size_t target = rt_entry_offset(from + 1, segment.entry_words);
    const std::size_t end = std::min(rt_entry_offset(end_index + 1, segment.entry_words), kRtSegmentBytes);
    const std::size_t bytes = std::min(end - source, kRtSegmentBytes - target);
    std::memmove(segment.buffer.data() + target, segment.buffer.data() + source, bytes);
}

// The end mark moves one entry on when an entry is added; its status word
// must stay inside the segment.
bool end_mark_can_move(const RtSegment& segment, int end_index)
{
    return kSegHeaderWords + (static_cast<uint32_t>(end_index) + 1) * segment.entry_words < kRtSegmentWords;
}

int inconsistent(RtError& error)
{
    error.code = kRtErrDirectory;
    return -1;
}

}  // namespace

int rt_entry_fits(RtVolume& volume, RtAllocation& allocation, RtError& error)
{
    if (!allocation.split)
        return 0;
    const RtSegment* segment = rt_loaded_segment(volume, allocation.segment);
    if (segment == nullptr)
        return inconsistent(error);
    const int end_index = rt_end_mark_index(*segment);
    if (end_index < 0)
        return inconsistent(error);
    if (!end_mark_can_move(*segment, end_index))
        return rt_make_room(volume, allocation, error);
    return 0;
}

void rt_fill_entry(const RtAllocation& allocation, uint16_t date, std::span<uint8_t> segment,
                   std::size_t offset)
{
    std::string name;
    std::string extension;
    rt_split_name(allocation.name, name, extension);
    RtDirEntry entry{};
    entry.status = kStatusPermanent;
    // Two words for the name, one for the extension: a longer text cannot
    // spill into the length word.
    rad50_pack(name, std::span<uint16_t>(entry.name.data(), 2));
    if (!extension.empty())
        rad50_pack(extension, std::span<uint16_t>(entry.name.data() + 2, 1));
    entry.length = allocation.length;
    entry.job_channel = 0;
    entry.date = date;
    rt_put_entry(segment, offset, entry);
}

int rt_insert_entry(RtVolume& volume, const RtAllocation& allocation, uint16_t date, RtError& error)
{
    RtSegment* segment = rt_loaded_segment(volume, allocation.segment);
    if (segment == nullptr)
        return inconsistent(error);
    const int end_index = rt_end_mark_index(*segment);
    if (end_index < 0 || !area_matches(*segment, allocation, end_index))
        return inconsistent(error);

    RtSegment* old_segment = nullptr;
    uint32_t old_entry = allocation.old_entry;
    if (allocation.replaces) {
        old_segment = rt_loaded_segment(volume, allocation.old_segment);
        if (old_segment == nullptr)
            return inconsistent(error);
        if (old_segment == segment && allocation.split && old_entry > allocation.entry)
            ++old_entry;
    }

    if (allocation.split) {
        // The end mark moves one entry on; its status word must stay
        // inside the segment.
        if (!end_mark_can_move(*segment, end_index)) {
            error.code = kRtErrSegmentFull;
            return -1;
        }
        open_slot(*segment, allocation.entry, static_cast<uint32_t>(end_index));
        const std::size_t rest = rt_entry_offset(allocation.entry + 1u, segment->entry_words);
        const uint16_t area = le_get16(segment->buffer, rest + kEntLength);
        le_put16(segment->buffer, rest + kEntLength, static_cast<uint16_t>(area - allocation.length));
    }
    rt_fill_entry(allocation, date, segment->buffer, rt_entry_offset(allocation.entry, segment->entry_words));
    segment->dirty = true;

    if (old_segment != nullptr) {
        const std::size_t offset = rt_entry_offset(old_entry, old_segment->entry_words);
        if (!rt_is_file(rt_get_entry(old_segment->buffer, offset)))
            return inconsistent(error);
        if (old_segment == segment)
            le_put16(segment->buffer, offset + kEntStatus, kStatusEmpty);
    }

    if (rt_write_segment(volume, segment->disk_block, segment->buffer, error) != 0)
        return -1;
    if (old_segment != nullptr && old_segment != segment) {
        le_put16(old_segment->buffer, rt_entry_offset(old_entry, old_segment->entry_words) + kEntStatus, kStatusEmpty);
        old_segment->dirty = true;
        if (rt_write_segment(volume, old_segment->disk_block, old_segment->buffer, error) != 0)
            return -1;
    }
    return 0;
}
