// Deleting a file of a volume: its entry becomes an empty area of the same
// size in the same place, and empty areas that then lie side by side in
// its segment become one (rt_merge.h), so the free space is not split by
// the directory alone.
//
// Joining areas moves the entries behind them, so a position in a segment
// taken from a listing no longer holds after a delete in that segment.
// The file is named the way a listing showed it (rt_file_ref.h) and found
// again in the loaded directory, which each delete keeps current: a batch
// of deletes from one listing needs no reload between them.
#pragma once

#include "rt11/rt_file_ref.h"
#include "rt11/rt_volume.h"

// Makes the file's entry exactly "empty" (the protection bit goes with the
// file; name, length and date stay, so the blocks behind keep their
// place), joins the adjacent empty areas of its segment, and writes the
// segment's changed blocks (rt_segment_update.h).  0; or -1 with code 9
// (the loaded directory holds no such file) or 6 (the write failed; the
// loaded segment is then as it was).  Whether a protected file may go is
// the caller's question.
int rt_delete_file(RtVolume& volume, const RtFileRef& file, RtError& error);
