// Joining adjacent empty areas of a directory segment.
//
// A delete leaves an empty entry where the file was; when the entry before
// or after it is empty too, the free space would be split by the directory
// alone, and a file longer than either part could not go there.  So empty
// areas that follow one another in a segment become one: the first entry
// of the run takes the blocks of the whole run, and every entry behind the
// run, the end mark included, moves down by the entries that went.  Blocks
// keep their places; only entries move.
//
// Only entries that are plainly empty are joined.  A tentative entry is a
// file still being written (or one whose writing never finished): it stays
// as it is, and so do entries whose kind is unclear.  Areas in different
// segments are never joined: a segment's first entry starts where its
// header says.
#pragma once

#include <cstdint>

#include "rt11/rt11_format.h"
#include "rt11/rt_volume.h"

// The bits of a status word that say an entry's kind.
inline constexpr uint16_t kRtEntryKindBits =
    kStatusTentative | kStatusEmpty | kStatusPermanent | kStatusEndOfSegment;

// An entry that joining may take: the empty bit and no other kind bit.
bool rt_is_plain_empty(uint16_t status);

// Joins every run of adjacent plain empty areas in front of the loaded
// segment's end mark, in its buffer only (the caller writes it).  A run
// whose blocks would pass 65535 is joined only as far as the count fits.
// Words behind the new end mark keep what they held.  The number of
// entries that went; 0 for a segment without an end mark.
int rt_merge_empty_areas(RtSegment& segment);
