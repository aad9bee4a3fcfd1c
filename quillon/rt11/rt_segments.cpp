#include "quillon/rt11/rt_segments.h"

#include <new>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "rt11/le_words.h"

RtSegmentTable rt_segments;

namespace {

int fail(int code)
{
    error_code = code;
    return -1;
}

RtSegment* slot_memory(uint16_t index)
{
    auto& slot = rt_segments.slots[index];
    if (!slot)
        slot.reset(new (std::nothrow) RtSegment{});
    return slot.get();
}

void fill_descriptor(RtSegment& segment, uint16_t index)
{
    const RtSegmentHeader header = rt_get_segment_header(segment.buffer);
    segment.total = header.total;
    segment.entry_words = static_cast<uint16_t>(rt_entry_words(header.extra_bytes));
    segment.next = header.next;
    segment.highest = header.highest;
    segment.block_counter = header.first_block;
    segment.cursor = kSegHeaderWords;
    segment.loaded = true;
    segment.dirty = false;
    segment.disk_block = static_cast<uint16_t>(rt_segment_block(index + 1u));
    segment.index = index;
}

// A link is followed only to a segment that the directory has allotted,
// whose blocks lie in the directory area in front of the first data block,
// and which the chain has not visited yet; anything else would read file
// data as a directory or go round in circles.
bool link_is_sound(const RtSegment& from, uint16_t next, const std::array<bool, kRtMaxSegments>& visited)
{
    const RtSegment& first = *rt_segments.slots[0];
    const uint16_t first_data_block = rt_get_segment_header(first.buffer).first_block;
    if (next < 1 || next > kRtMaxSegments || next > first.total || next > from.total)
        return false;
    if (rt_segment_block(next) + 1 >= first_data_block)
        return false;
    return !visited[next - 1u];
}

int load_slot(uint16_t index)
{
    RtSegment* segment = slot_memory(index);
    if (segment == nullptr)
        return fail(kErrMemory);
    if (rt_read_segment(static_cast<uint16_t>(rt_segment_block(index + 1u)), segment->buffer) != 0)
        return fail(kErrRtRead);
    fill_descriptor(*segment, index);
    return 0;
}

}  // namespace

RtSegment* rt_first_segment()
{
    return rt_segments.slots[0].get();
}

RtSegment* rt_loaded_segment(uint16_t index)
{
    if (index >= rt_segments.slots.size())
        return nullptr;
    RtSegment* segment = rt_segments.slots[index].get();
    return segment != nullptr && segment->loaded && segment->entry_words >= kEntFixedWords ? segment : nullptr;
}

int rt_end_mark_index(const RtSegment& segment)
{
    const uint32_t words = segment.entry_words;
    for (uint32_t i = 0; kSegHeaderWords + i * words < kRtSegmentWords; ++i) {
        if (rt_is_end_of_segment(le_get16(segment.buffer, rt_entry_offset(i, words) + kEntStatus)))
            return static_cast<int>(i);
    }
    return -1;
}

int rt_read_segment(uint16_t block, std::span<uint8_t, kRtSegmentBytes> buffer)
{
    return disk_read_blocks(block, 2, buffer);
}

int rt_write_segment(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer)
{
    return disk_write_blocks(block, 2, buffer);
}

int rt_check_directory()
{
    const RtSegment* first = rt_first_segment();
    if (first == nullptr || !first->loaded)
        return fail(kErrRtDirectory);
    const RtSegmentHeader header = rt_get_segment_header(first->buffer);
    if (header.total > kRtMaxSegments || header.first_block < 8)
        return fail(kErrRtDirectory);
    return 0;
}

int rt_read_segments()
{
    rt_segments.count = 0;
    for (auto& slot : rt_segments.slots)
        if (slot)
            slot->loaded = false;

    if (load_slot(0) != 0)
        return -1;
    // Segment 1's header decides which links are sound, so it is checked
    // before any link is followed.
    if (rt_check_directory() != 0)
        return -1;

    std::array<bool, kRtMaxSegments> visited{};
    visited[0] = true;
    rt_segments.chain[0] = 0;
    rt_segments.count = 1;
    const RtSegment* current = rt_segments.slots[0].get();
    while (current->next != 0) {
        const uint16_t next = current->next;
        if (!link_is_sound(*current, next, visited))
            return fail(kErrRtDirectory);
        const uint16_t index = static_cast<uint16_t>(next - 1);
        if (load_slot(index) != 0)
            return -1;
        visited[index] = true;
        rt_segments.chain[static_cast<std::size_t>(rt_segments.count++)] = index;
        current = rt_segments.slots[index].get();
    }

    if (rt_segments.slots[0]->highest != rt_segments.count)
        return fail(kErrRtDirectory);
    error_code = kErrNone;
    return 0;
}

int rt_write_dirty_segments()
{
    // Only the slots of the last load are marked loaded (a load clears the
    // flag of every slot first).
    for (const auto& segment : rt_segments.slots) {
        if (!segment || !segment->loaded || !segment->dirty)
            continue;
        if (rt_write_segment(segment->disk_block, segment->buffer) != 0)
            return fail(kErrRtWrite);
    }
    return 0;
}
