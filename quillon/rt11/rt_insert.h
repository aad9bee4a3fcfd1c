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

struct RtAllocation;

// Writes the seven words of the new file's entry at byte `offset` of the
// segment: status permanent, the name and extension in Radix-50, the
// allocation's length, job and channel 0, the date word.  Extra bytes
// behind the seven words keep what they held.
void rt_fill_entry(const RtAllocation& allocation, uint16_t date, std::span<uint8_t> segment,
                   std::size_t offset);

// Whether the segment can take the entry: always when the free area
// becomes the file whole, else when the segment's end mark can move one
// entry further and still lie inside the segment.  A full segment is split
// into an unused one (rt_make_room), which points the allocation at the
// segment now holding the free area; when every allotted segment is in
// use it shows " RT-11 directory segment full " and gives 0, so the copy
// stops before it writes any data.
int rt_entry_fits(RtAllocation& allocation);

// Puts the entry in the loaded directory and writes the changed segments.
// 1, or 0 after a message: " RT-11 directory segment full " (nothing
// changed), a directory that no longer matches the allocation, or a
// failed write (error_code 6).
int rt_insert_entry(const RtAllocation& allocation, uint16_t date);
