// Splitting a full directory segment, so that a directory grows into the
// segments the volume has allotted to it instead of refusing a new entry.
//
// The full segment is cut at the entry boundary nearest its middle, or
// nearer its start where the end mark at the middle would lie in the
// segment's second block: the old segment's new end mark and its link to
// the new one then lie in one block.  The entries from the cut on, with
// the end mark, move to the next unused segment (segment 1's
// highest-in-use word + 1), whose header repeats the old segment's total
// and extra-bytes words, takes over its next-segment link and starts its
// block count where its first entry's data begins.
// The old segment ends with an end mark at the cut and links to the new
// one, so chains run out of physical order (1 -> 3 -> 2).
//
// Writes, in this order, each segment to its own blocks:
//   1. the new segment: nothing links to it yet, so the directory still
//      reads as before;
//   2. segment 1 with its highest-in-use word one larger (together with
//      step 3 when the full segment is segment 1): the chain still lists
//      every entry once, and the larger word keeps any later split from
//      choosing the new segment, which now holds live entries;
//   3. the old segment, cut short and linking to the new one.
// A failure after step 1 leaves the old directory whole.  When step 3
// fails, segment 1 is written back with its old highest-in-use word, so
// the old directory is whole again; should that write fail too, the word
// stays one too large (the loader calls the directory inconsistent) but
// every file is still listed exactly once, and no segment in use is one a
// later split could overwrite.  Step 3 changes only
// the old segment's first block where it matters (the second holds just
// cleared words behind the end mark), so a write that stops after that
// block has done the whole split.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "rt11/rt11_format.h"
#include "rt11/rt_allocation.h"
#include "rt11/rt_volume.h"

// Writes one segment's buffer to its blocks; 0 or -1.  Tests pass one that
// fails part-way; empty means the volume's device.
using RtSegmentWriter = std::function<int(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer)>;

// Where a split put things: the new segment's slot index and the index of
// the first entry that moved.  An entry at index i >= cut of the old
// segment is entry i - cut of the new one.
struct RtSplit {
    uint16_t new_slot;
    uint16_t cut;
};

// Splits the loaded segment in slot `slot` and writes the three segments
// with `write` (the volume's device when empty).  On success the loaded
// directory (slots, chain, count) matches the disk and `split` says where
// the entries went.  -1 with code 9 when the segment cannot be split (not
// loaded, no end mark, fewer than two entries, no unused segment), 8 when
// there is no memory for the new slot, or 6 when a write failed; the
// loaded directory is then left as it was.
int rt_split_segment(RtVolume& volume, uint16_t slot, RtSplit& split, RtError& error,
                     const RtSegmentWriter& write = {});

// For a new entry that does not fit its segment: splits the segment and
// points the allocation (and the replaced file's place, if any) at the
// segments that now hold them.  0 when the entry now fits; -1 with code
// 11 when every allotted segment is in use or the segment cannot be cut,
// or the split's own error (6, 8).
int rt_make_room(RtVolume& volume, RtAllocation& allocation, RtError& error);
