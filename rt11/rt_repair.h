// Repairing what a check finds, as far as that needs no guessing:
//   - the home block's checksum is set to the sum of its words;
//   - tentative entries (files whose writing never finished) become empty
//     areas of the same blocks;
//   - adjacent empty areas of a segment become one (rt_merge.h).
// Nothing else is touched: a wrong date, a name with blanks, two files of
// one name, entries over each other are the user's to decide.  The
// directory is repaired only when the check found no error: on a volume
// with a broken chain or entries over each other, no change is sure to
// be safe.  Each segment that changes is written through
// rt_segment_update.h, so a stopped write leaves it old or new.
#pragma once

#include "rt11/rt_check.h"
#include "rt11/rt_volume.h"

// Checks the volume, repairs it, and checks it again.  The caller holds
// the change (rt_begin_change_unloaded: a directory the loader refuses can
// still have its home block repaired); the volume's loaded directory is
// then read afresh.  0 with `report` holding what the repairs wrote, one
// line each ("the home block's checksum set to ...", "segment 2 entry 4:
// ..."), and the findings of the second check; -1 with code 8 (no memory),
// the load's error, or 6 (a write failed), the repairs written before it
// listed.
int rt_repair_volume(RtVolume& volume, RtCheckReport& report, RtError& error);
