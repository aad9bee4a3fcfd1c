/*
 * Loads a volume's directory segments into slots by following next-segment links from segment 1,
 * checking each link before its blocks are read and checking the chain's length against segment
 * 1's highest-in-use word at the end. Slot i always holds segment i + 1 read from that segment's
 * own blocks, so a chain out of physical order fills slots out of order, while table.chain keeps
 * the reading order. Each load first clears every slot's loaded flag, so the lookup and write-back
 * helpers see only the last load's segments. Slot memory is allocated on first use and reused by
 * later loads.
 */
#include "rt11/rt_segments.h"

#include <new>

#include "rt11/le_words.h"

namespace {

int fail(RtError& error, int code)
{
    error.code = code;
    return -1;
}

// Nothrow allocation: a null result becomes code 8 in load_slot, and later loads reuse the same
// memory.
RtSegment* slot_memory(RtVolume& volume, uint16_t index)
{
    auto& slot = volume.segments.slots[index];
    if (!slot)
        slot.reset(new (std::nothrow) RtSegment{});
    return slot.get();
}

// Starts the walk afresh: cursor just past the header, block_counter at the segment's first data
// block, dirty cleared since the buffer now matches the disk. Slot 2, for example, gets the blocks
// of segment 3.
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
bool link_is_sound(const RtVolume& volume, const RtSegment& from, uint16_t next,
                   const std::array<bool, kRtMaxSegments>& visited)
{
    const RtSegment& first = *volume.segments.slots[0];
    const uint16_t first_data_block = rt_get_segment_header(first.buffer).first_block;
    // next is a segment number counted from 1; it must lie within both segment 1's total and the
    // total of the segment that links to it.
    if (next < 1 || next > kRtMaxSegments || next > first.total || next > from.total)
        return false;
    // The segment's second block, rt_segment_block(next) + 1, must also lie before the first data
    // block.
    if (rt_segment_block(next) + 1 >= first_data_block)
        return false;
    return !visited[next - 1u];
}

int load_slot(RtVolume& volume, uint16_t index, RtError& error)
{
    RtSegment* segment = slot_memory(volume, index);
    if (segment == nullptr)
        return fail(error, kRtErrMemory);
    if (rt_read_segment(volume, static_cast<uint16_t>(rt_segment_block(index + 1u)), segment->buffer, error) != 0)
        return -1;
    fill_descriptor(*segment, index);
    return 0;
}

}  // namespace

RtSegment* rt_first_segment(RtVolume& volume)
{
    return volume.segments.slots[0].get();
}

RtSegment* rt_loaded_segment(RtVolume& volume, uint16_t index)
{
    if (index >= volume.segments.slots.size())
        return nullptr;
    RtSegment* segment = volume.segments.slots[index].get();
    // A slot whose entries are shorter than the fixed entry part counts as not loaded, so callers
    // never step through entries too small for their fields.
    return segment != nullptr && segment->loaded && segment->entry_words >= kEntFixedWords ? segment : nullptr;
}

int rt_end_mark_index(const RtSegment& segment)
{
    const uint32_t words = segment.entry_words;
    // The loop ends once an entry would start past the segment's last word, so a segment without
    // an end mark gives -1.
    for (uint32_t i = 0; kSegHeaderWords + i * words < kRtSegmentWords; ++i) {
        if (rt_is_end_of_segment(le_get16(segment.buffer, rt_entry_offset(i, words) + kEntStatus)))
            return static_cast<int>(i);
    }
    return -1;
}

int rt_read_segment(const RtVolume& volume, uint16_t block, std::span<uint8_t, kRtSegmentBytes> buffer,
                    RtError& error)
{
    return rt_device_read(volume.device, block, 2, buffer, error);
}

int rt_write_segment(const RtVolume& volume, uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer,
                     RtError& error)
{
    return rt_device_write(volume.device, block, 2, buffer, error);
}

int rt_check_directory(RtVolume& volume, RtError& error)
{
    const RtSegment* first = rt_first_segment(volume);
    if (first == nullptr || !first->loaded)
        return fail(error, kRtErrDirectory);
    const RtSegmentHeader header = rt_get_segment_header(first->buffer);
    if (header.total > kRtMaxSegments || header.first_block < 8)
        return fail(error, kRtErrDirectory);
    return 0;
}

int rt_read_segments(RtVolume& volume, RtError& error)
{
    rt_device_refresh(volume.device);
    RtSegmentTable& table = volume.segments;
    // Clearing count and the flags first means a failed load leaves no slot looking loaded from an
    // earlier one.
    table.count = 0;
    for (auto& slot : table.slots)
        if (slot)
            slot->loaded = false;

    if (load_slot(volume, 0, error) != 0)
        return -1;
    // Segment 1's header decides which links are sound, so it is checked
    // before any link is followed.
    if (rt_check_directory(volume, error) != 0)
        return -1;

    std::array<bool, kRtMaxSegments> visited{};
    // Segment 1 counts as visited, so a link back to it is refused as a loop.
    visited[0] = true;
    table.chain[0] = 0;
    table.count = 1;
    const RtSegment* current = table.slots[0].get();
    while (current->next != 0) {
        const uint16_t next = current->next;
        if (!link_is_sound(volume, *current, next, visited))
            return fail(error, kRtErrDirectory);
        const uint16_t index = static_cast<uint16_t>(next - 1);
        if (load_slot(volume, index, error) != 0)
            return -1;
        visited[index] = true;
        table.chain[static_cast<std::size_t>(table.count++)] = index;
        current = table.slots[index].get();
    }

    // A chain 1 -> 3 -> 2, for example, needs a highest-in-use word of 3.
    if (table.slots[0]->highest != table.count)
        return fail(error, kRtErrDirectory);
    // Clears anything earlier steps left in the error.
    error = RtError{};
    return 0;
}

int rt_write_dirty_segments(RtVolume& volume, RtError& error)
{
    // Only the slots of the last load are marked loaded (a load clears the
    // flag of every slot first).
    for (const auto& segment : volume.segments.slots) {
        if (!segment || !segment->loaded || !segment->dirty)
            continue;
        // Writes the whole two-block segment and stops at the first failure, so dirty slots after
        // it stay unwritten.
        if (rt_write_segment(volume, segment->disk_block, segment->buffer, error) != 0)
            return -1;
    }
    return 0;
}
