// Writing a new file's entry into a loaded directory segment.
//
// The new file takes the front of the free area the allocation chose.
// When the area is longer than the file, the area's entry and every entry
// behind it in the segment move one entry towards the segment's end, and
// the shortened area follows the new file.  When the new file replaces an
// old one of the same name, the old entry becomes empty in the same step,
// and the segment holding the new entry is written first: whatever fails,
// the volume keeps the old file or already holds the new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "rt11/rt_allocation.h"
#include "rt11/rt_volume.h"

// Writes the seven words of the new file's entry at byte `offset` of the
// segment: status permanent, the name and extension in Radix-50, the
// allocation's length, job and channel 0, the date word.  Extra bytes
// behind the seven words keep what they held.
void rt_fill_entry(const RtAllocation& allocation, uint16_t date, std::span<uint8_t> segment,
                   std::size_t offset);

// Makes sure the segment can take the entry: always when the free area
// becomes the file whole, else when the segment's end mark can move one
// entry further and still lie inside the segment.  A full segment is split
// into an unused one (rt_make_room), which points the allocation at the
// segment now holding the free area.  0; or -1 with code 11 when every
// allotted segment is in use (so a copy stops before it writes any data),
// 9 for a segment that is not as loaded, or the split's write error.
int rt_entry_fits(RtVolume& volume, RtAllocation& allocation, RtError& error);

// Puts the entry in the loaded directory and writes the changed segments.
// 0; or -1 with code 11 (segment full, nothing changed), 9 (the directory
// no longer matches the allocation) or 6 (a failed write).
int rt_insert_entry(RtVolume& volume, const RtAllocation& allocation, uint16_t date, RtError& error);
