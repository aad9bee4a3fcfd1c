// Walking a volume's loaded directory entry by entry, in chain order.
//
// Each step returns the next file or free area with its start block: the
// first entry of a segment starts at the segment's header word 4 and every
// following one where the previous one ended, whatever its kind.  The
// walker never leaves a segment's 512 words and never runs past block
// 65535; a directory that would make it do so is inconsistent.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rt11/rt_volume.h"

struct RtEntryView {
    std::array<uint16_t, 3> name_words;  // 0 for a free area
    std::string name;       // up to six characters, files only
    std::string extension;  // up to three characters, files only
    uint16_t length;
    uint16_t date;          // 0 for a free area
    uint16_t start;
    bool is_protected;      // status bit 15 on a file
    uint16_t segment;       // slot index of the segment holding the entry
    uint16_t position;      // position in that segment, from 1
    // The entry's status word as stored: tells an empty area from a
    // tentative entry, which both count as free areas.
    uint16_t status;
};

// Where a walk stands inside one segment: the word index of the next
// entry's status word and the start block of that entry.
struct RtSegmentCursor {
    uint16_t word;
    uint16_t block;
};

// The cursor at a segment's first entry.
RtSegmentCursor rt_segment_start(const RtSegment& segment);

// One step inside one segment: 1 with the entry under the cursor in
// `view` (its `position` left as it was) and the cursor moved past it; 0
// at the segment's end mark; -1 when the entry would leave the segment's
// 512 words or end past block 65535.  The texts of the view are left
// alone.
int rt_segment_step(const RtSegment& segment, RtSegmentCursor& cursor, RtEntryView& view);

// Starts the walk again at segment 1 of the last load, with every
// segment's cursor and block counter back at their loaded values.
void rt_walk_restart(RtVolume& volume);

// 1 with the next entry in `view`; 0 at the end of the directory (error
// code 0) or on an inconsistency (code 9).
int rt_next_entry(RtVolume& volume, RtEntryView& view, RtError& error);

// The same without the name and extension texts, which are left empty
// (name_words still tells a file and holds its packed name): for walks
// that look at places and sizes, or compare packed names, entry after
// entry of a large directory.
int rt_next_entry_raw(RtVolume& volume, RtEntryView& view, RtError& error);
