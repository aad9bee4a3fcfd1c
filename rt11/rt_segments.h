// The directory segments of a volume: loading the chain, checking it,
// writing changed segments back.
//
// Segments are loaded in chain order: segment 1 first, then wherever each
// segment's next-segment word points.  The system splits a full segment
// into the next unused one, so a chain 1 -> 3 -> 2 is common; every change
// is written back to the segment's own blocks (disk_block).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "rt11/rt_volume.h"

// The slot of segment 1 (nullptr before the first load).
RtSegment* rt_first_segment(RtVolume& volume);

// The segment in slot `index` as the last load read it; nullptr when that
// load did not reach it.
RtSegment* rt_loaded_segment(RtVolume& volume, uint16_t index);

// One segment: blocks `block` and `block` + 1, one at a time, the second
// only if the first succeeded.  0, or -1 with the device's error (code 7
// for a read, 6 for a write).
int rt_read_segment(const RtVolume& volume, uint16_t block, std::span<uint8_t, kRtSegmentBytes> buffer,
                    RtError& error);
int rt_write_segment(const RtVolume& volume, uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer,
                     RtError& error);

// Byte offset of entry `index` in a segment of `entry_words`-word entries.
inline std::size_t rt_entry_offset(uint32_t index, uint32_t entry_words)
{
    return (kSegHeaderWords + static_cast<std::size_t>(index) * entry_words) * 2;
}

// The index of the segment's end-of-segment entry, found by stepping
// through the entries by their size; -1 when no status word inside the
// segment carries the mark.
int rt_end_mark_index(const RtSegment& segment);

// Loads the chain from segment 1.  -1 with code 7 (a block could not be
// read), 8 (no memory for a slot) or 9 (a link to a segment already in
// the chain, beyond the directory's allotment or its blocks, a first
// segment that fails rt_check_directory, or a highest-segment word of
// segment 1 that differs from the chain's length).
int rt_read_segments(RtVolume& volume, RtError& error);

// Segment 1's total must lie in 0 to 31 and its first data block must be
// at least 8 (boot, home, reserved and one segment come first); else
// code 9.
int rt_check_directory(RtVolume& volume, RtError& error);

// Writes every loaded segment marked dirty, in slot order, each to its own
// blocks.  -1 with code 6 at the first failure.  Dirty flags stay: the
// next load re-reads every segment anyway.
int rt_write_dirty_segments(RtVolume& volume, RtError& error);
