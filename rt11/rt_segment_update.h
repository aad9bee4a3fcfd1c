// Writing a changed directory segment back, block by block.
//
// A segment is two blocks, and a device may stop between them: a floppy
// writes sector after sector, and a medium can fail at the second block of
// a request whose first is already written.  So after a change made in a
// loaded segment's buffer, only the blocks whose bytes differ from what the
// disk holds are written:
//   - a change inside one block (a new name, a protection bit, a deleted
//     entry, or free areas joined where every entry that moves lies in
//     that block) is one block written: the disk holds the old segment or
//     the new one, whatever fails;
//   - a change that reaches both blocks (entries moving across the middle
//     of the segment) writes the first block and then the second; when the
//     second fails, the first is written back as it was, so a transient
//     fault also leaves the old segment.  Only a device that refuses that
//     write too keeps a segment whose halves disagree.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "rt11/rt_file_ref.h"
#include "rt11/rt_volume.h"

// Writes the blocks of the loaded `segment` whose bytes differ from
// `before` (the segment as its blocks hold it).  0 with the segment marked
// dirty; or -1 with the device's error (code 6), the segment's buffer then
// back as `before`.
int rt_write_segment_change(const RtVolume& volume, RtSegment& segment,
                            std::span<const uint8_t, kRtSegmentBytes> before, RtError& error);

// Finds the file in the loaded directory (rt_file_ref.h), lets `change`
// alter the loaded segment holding it (given the byte offset of the
// file's entry in the segment's buffer), and writes what changed as
// above.  0; or -1 with code 9 (no such file) or the write's error, the
// segment then as it was.
int rt_change_file_entry(RtVolume& volume, const RtFileRef& file,
                         const std::function<void(RtSegment& segment, std::size_t offset)>& change, RtError& error);
