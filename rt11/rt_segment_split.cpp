#include "rt11/rt_segment_split.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "rt11/le_words.h"
#include "rt11/rt_segments.h"

namespace {

using Buffer = std::array<uint8_t, kRtSegmentBytes>;

int fail(RtError& error, int code)
{
    error.code = code;
    return -1;
}

bool in_chain(const RtSegmentTable& table, uint16_t slot)
{
    for (int i = 0; i < table.count; ++i)
        if (table.chain[static_cast<std::size_t>(i)] == slot)
            return true;
    return false;
}

// A segment number the chain may link to from `from`: allotted by segment
// 1 and by `from`, stored in front of the first data block, not in use.
bool usable(const RtSegmentTable& table, uint16_t number, const RtSegment& first, const RtSegment& from)
{
    const uint16_t first_data_block = rt_get_segment_header(first.buffer).first_block;
    return number >= 2 && number <= kRtMaxSegments && number <= first.total && number <= from.total &&
           rt_segment_block(number) + 1 < first_data_block && !in_chain(table, static_cast<uint16_t>(number - 1));
}

// Segment 1's highest-in-use word + 1, as RT-11 takes it; on a directory
// whose chain already uses that number, the lowest unused one.
int unused_segment_after(RtVolume& volume, const RtSegment& from)
{
    const RtSegment* first = rt_loaded_segment(volume, 0);
    const RtSegmentTable& table = volume.segments;
    if (first == nullptr || table.count < 1)
        return -1;
    const uint32_t next = static_cast<uint32_t>(first->highest) + 1;
    if (next <= kRtMaxSegments && usable(table, static_cast<uint16_t>(next), *first, from))
        return static_cast<int>(next - 1);
    for (uint16_t number = 2; number <= kRtMaxSegments; ++number)
        if (usable(table, number, *first, from))
            return number - 1;
    return -1;
}

// The last entry whose status word lies in the segment's first block
// (words 0 to 255).
uint32_t last_entry_in_first_block(uint32_t entry_words)
{
    const uint32_t block_words = static_cast<uint32_t>(kRtSegmentWords / 2);
    return (block_words - 1 - kSegHeaderWords) / entry_words;
}

// Step 3 failed.  When the old segment's first block (which carries its
// link) still links where it did, the split never reached the directory:
// segment 1 goes back to its old highest word, so the volume loads as it
// did before.  When that block cannot be read, or already links to the new
// segment, the larger word stays: it keeps a later split from choosing the
// new segment, which may hold live entries.
void undo_highest(const RtVolume& volume, const RtSegment& old_segment, const RtSegment& first, uint16_t new_slot,
                  const RtSegmentWriter& write)
{
    std::array<uint8_t, 512> block{};
    RtError ignored;
    if (rt_device_read(volume.device, old_segment.disk_block, 1, block, ignored) != 0)
        return;
    if (le_get16(block, kSegNext) == new_slot + 1u)
        return;
    write(first.disk_block, first.buffer);
}

// An entry index of the old segment after the split: slot and index.
void follow(uint16_t& segment, uint16_t& entry, uint16_t old_slot, const RtSplit& split)
{
    if (segment == old_slot && entry >= split.cut) {
        segment = split.new_slot;
        entry = static_cast<uint16_t>(entry - split.cut);
    }
}

}  // namespace

int rt_split_segment(RtVolume& volume, uint16_t slot, RtSplit& split, RtError& error,
                     const RtSegmentWriter& given_write)
{
    const RtSegmentWriter write =
        given_write ? given_write : RtSegmentWriter([&volume, &error](uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer) {
            return rt_write_segment(volume, block, buffer, error);
        });
    RtSegmentTable& table = volume.segments;
    RtSegment* old_segment = rt_loaded_segment(volume, slot);
    RtSegment* first = rt_loaded_segment(volume, 0);
    if (old_segment == nullptr || first == nullptr || !in_chain(table, slot))
        return fail(error, kRtErrDirectory);
    const int end_index = rt_end_mark_index(*old_segment);
    if (end_index < 2)
        return fail(error, kRtErrDirectory);
    const int new_index = unused_segment_after(volume, *old_segment);
    if (new_index < 0)
        return fail(error, kRtErrDirectory);
    const uint16_t new_slot = static_cast<uint16_t>(new_index);
    const uint32_t words = old_segment->entry_words;
    // The cut's end mark must lie in the segment's first block, beside the
    // link to the new segment (header word 1), so one block carries both:
    // a write that stops between the segment's two blocks has done the
    // whole split and never lists the moved entries twice.
    const uint32_t cut = std::min(static_cast<uint32_t>(end_index) / 2, last_entry_in_first_block(words));
    if (cut == 0)
        return fail(error, kRtErrDirectory);
    const uint16_t new_highest = static_cast<uint16_t>(first->highest + 1);

    const RtSegmentHeader old_header = rt_get_segment_header(old_segment->buffer);
    // The block where the first moved entry's data begins: the old
    // segment's count carried past the entries that stay (16-bit, as the
    // loader counts).
    uint16_t block = old_header.first_block;
    for (uint32_t i = 0; i < cut; ++i)
        block = static_cast<uint16_t>(block + le_get16(old_segment->buffer, rt_entry_offset(i, words) + kEntLength));

    // The new segment: header, then the entries from the cut through the
    // end mark.  Only the end mark's status word is sure to lie inside the
    // old segment; whatever of its entry lay beyond stays zero.
    Buffer moved{};
    RtSegmentHeader header = old_header;
    header.highest = new_highest;
    header.first_block = block;
    rt_put_segment_header(moved, header);
    const std::size_t from = rt_entry_offset(cut, words);
    const std::size_t to = rt_entry_offset(0, words);
    std::memcpy(moved.data() + to, old_segment->buffer.data() + from, kRtSegmentBytes - from);

    // The old segment: the entries in front of the cut, an end mark, and a
    // link to the new segment.  The words behind the mark are cleared.
    Buffer kept = old_segment->buffer;
    std::fill(kept.begin() + static_cast<std::ptrdiff_t>(from), kept.end(), uint8_t{0});
    le_put16(kept, from + kEntStatus, kStatusEndOfSegment);
    le_put16(kept, kSegNext, static_cast<uint16_t>(new_slot + 1));
    Buffer first_buffer = first->buffer;
    if (slot == 0)
        le_put16(kept, kSegHighest, new_highest);
    else
        le_put16(first_buffer, kSegHighest, new_highest);

    // The slot's memory first, so that nothing fails between the writes
    // and the loaded directory catching up with them.
    auto& memory = table.slots[new_slot];
    if (!memory)
        memory.reset(new (std::nothrow) RtSegment{});
    if (!memory)
        return fail(error, kRtErrMemory);

    if (write(static_cast<uint16_t>(rt_segment_block(new_slot + 1u)), moved) != 0)
        return fail(error, kRtErrWrite);
    if (slot != 0 && write(first->disk_block, first_buffer) != 0)
        return fail(error, kRtErrWrite);
    if (write(old_segment->disk_block, kept) != 0) {
        const RtError failed = error;
        if (slot != 0)
            undo_highest(volume, *old_segment, *first, new_slot, write);
        error = failed;
        return fail(error, kRtErrWrite);
    }

    // The disk now holds the split; the loaded directory follows it.
    RtSegment& added = *memory;
    added.buffer = moved;
    added.total = header.total;
    added.entry_words = old_segment->entry_words;
    added.next = header.next;
    added.highest = new_highest;
    added.block_counter = block;
    added.cursor = kSegHeaderWords;
    added.loaded = true;
    added.dirty = false;
    added.disk_block = static_cast<uint16_t>(rt_segment_block(new_slot + 1u));
    added.index = new_slot;

    old_segment->buffer = kept;
    old_segment->next = static_cast<uint16_t>(new_slot + 1);
    if (slot != 0)
        first->buffer = first_buffer;
    first->highest = new_highest;
    if (slot == 0)
        old_segment->highest = new_highest;

    int position = 0;
    while (table.chain[static_cast<std::size_t>(position)] != slot)
        ++position;
    for (int i = table.count; i > position + 1; --i)
        table.chain[static_cast<std::size_t>(i)] = table.chain[static_cast<std::size_t>(i - 1)];
    table.chain[static_cast<std::size_t>(position + 1)] = new_slot;
    ++table.count;

    split.new_slot = new_slot;
    split.cut = static_cast<uint16_t>(cut);
    return 0;
}

int rt_make_room(RtVolume& volume, RtAllocation& allocation, RtError& error)
{
    RtSplit split{};
    if (rt_split_segment(volume, allocation.segment, split, error) != 0) {
        if (error.code != kRtErrWrite && error.code != kRtErrMemory)
            error.code = kRtErrSegmentFull;
        return -1;
    }
    const uint16_t old_slot = allocation.segment;
    follow(allocation.segment, allocation.entry, old_slot, split);
    if (allocation.replaces)
        follow(allocation.old_segment, allocation.old_entry, old_slot, split);
    return 0;
}
