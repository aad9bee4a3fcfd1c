// The directory segments of the volume in the RT panel, as last loaded.
//
// Slot i of the table holds segment i + 1, the one stored at blocks
// 6 + 2i and 7 + 2i.  Segments are loaded in chain order: segment 1 first,
// then wherever each segment's next-segment word points.  RT-11 splits a
// full segment into the next unused one, so a chain 1 -> 3 -> 2 is common;
// every change is written back to the segment's own blocks (disk_block).
// A slot's memory is allocated when it is first used and kept for the run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "rt11/rt11_format.h"

struct RtSegment {
    uint16_t total;          // header word 0
    uint16_t entry_words;    // (header word 3 + 14) / 2
    uint16_t next;           // header word 1
    uint16_t highest;        // header word 2
    uint16_t block_counter;  // start block of the entry under the cursor
    uint16_t cursor;         // word index of the next entry to visit
    bool loaded;
    bool dirty;
    uint16_t disk_block;     // first block of the segment on the volume
    uint16_t index;          // slot index, 0 for segment 1
    std::array<uint8_t, kRtSegmentBytes> buffer;
};

struct RtSegmentTable {
    std::array<std::unique_ptr<RtSegment>, kRtMaxSegments> slots;
    // The chain of the last load: slot indexes in chain order.
    std::array<uint16_t, kRtMaxSegments> chain{};
    int count = 0;  // segments in the chain
};

extern RtSegmentTable rt_segments;

// The slot of segment 1 (nullptr before the first load).
RtSegment* rt_first_segment();

// One segment: blocks `block` and `block` + 1, one at a time, the second
// only if the first succeeded.  0 or -1 (error_code is the caller's).
int rt_read_segment(uint16_t block, std::span<uint8_t, kRtSegmentBytes> buffer);
int rt_write_segment(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer);

// Byte offset of entry `index` in a segment of `entry_words`-word entries.
inline std::size_t rt_entry_offset(uint32_t index, uint32_t entry_words)
{
    return (kSegHeaderWords + static_cast<std::size_t>(index) * entry_words) * 2;
}

// The segment in slot `index` as the last load read it; nullptr when that
// load did not reach it.
RtSegment* rt_loaded_segment(uint16_t index);

// The index of the segment's end-of-segment entry, found by stepping
// through the entries by their size; -1 when no status word inside the
// segment carries the mark.
int rt_end_mark_index(const RtSegment& segment);

// Loads the chain from segment 1.  -1 with error_code 7 (a block could not
// be read), 8 (no memory for a slot) or 9 (a link to a segment already in
// the chain, beyond the directory's allotment or its blocks, a first
// segment that fails rt_check_directory, or a highest-segment word of
// segment 1 that differs from the chain's length).
int rt_read_segments();

// Segment 1's total must lie in 0 to 31 and its first data block must be
// at least 8 (boot, home, reserved and one segment come first); else
// error 9.
int rt_check_directory();

// Writes every loaded segment marked dirty, in slot order, each to its own
// blocks.  -1 with error_code 6 at the first failure.  Dirty flags stay:
// the next load re-reads every segment anyway.
int rt_write_dirty_segments();
