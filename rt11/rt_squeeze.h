// Squeezing a volume: files move towards the start, so that all free
// space becomes one area at the end (and one in front of each file that
// keeps its place), and the directory is rewritten compactly: entries in
// their order, as few segments as they need, chained 1 -> 2 -> 3 ...
//
// The one rule: whatever write is the last to reach the medium, the
// directory on the medium describes a complete copy of every file.  So
// data is only ever copied into blocks that the committed directory calls
// free, and the directory changes only by a commit (rt_directory_commit.h):
// the new directory's other segments go into slots the committed chain
// does not use, and one write of block 6 switches to it, with a sync of
// the device before it (the data and the new segments are on the medium)
// and after it (nothing written later overtakes it).
//
// The plan (rt_squeeze_plan.h) is made in memory and carried out in
// rounds: each round copies every file it can to its target, or to a
// staging place beyond the packed files when its target overlaps its own
// blocks or is held by files that wait, then commits the new layout (sorted
// by place, free areas joined) with segment 1 in its first block and the
// other segments in the highest free slots.  A round that moves nothing
// ends the squeeze, and a last commit writes the compact directory into
// slots 1, 2, ... (with one more step through the high slots when the
// first commit could not leave them free).  Files that could not move stay,
// each with a note of why.  Directory entries keep every word (status and
// protection, name, date, job and channel, extra bytes) but their place.
//
// Files of type BAD mark bad blocks and stay, and so does the free space
// in front of them; tentative entries (files still being written) stay too.
//
// A directory without free slots for a second copy of itself is squeezed
// in place instead (rt_squeeze_in_place.h), and the report says why.
//
// A stop (progress.stop, asked before each file is copied) commits what
// the round has copied and returns: a valid, partly squeezed volume, which
// a second squeeze finishes.  A failed read or write returns at once: the
// committed directory is still complete (copies went to free blocks only).
//
// Call it inside rt_begin_change / rt_end_change, like every change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt11/rt_file_io.h"
#include "rt11/rt_progress.h"
#include "rt11/rt_volume.h"

// The reason given for a file that was already where the squeeze puts it:
// nothing to move, not a file left behind.
inline constexpr const char* kRtSqueezeInPlace = "already in place";

struct RtSqueezeNote {
    std::string name;  // "NAME.EXT", as the walker spells it
    uint16_t from = 0; // first block before the squeeze
    uint16_t to = 0;   // first block after it (from, for a file that stayed)
    uint16_t length = 0;
    std::string why;   // why a file stayed; empty for one that moved
};

struct RtSqueezeReport {
    std::vector<RtSqueezeNote> moved;   // in directory order
    std::vector<RtSqueezeNote> stayed;  // in directory order
    bool stopped = false;               // progress.stop asked to stop
    // Why the squeeze could only do part of its work (the directory had no
    // room for a second copy of itself, ...); empty when it did it all.
    std::string partial;
    uint32_t rounds = 0;   // rounds of copies
    uint32_t commits = 0;  // directories written
};

// Squeezes the loaded directory's volume.  Progress counts files that
// reach their place (advance after each copy, stop asked before each).  0
// with the report; -1 with code 0 when stopped (the volume sound, squeezed
// up to there), 7 or 6 when a block could not be read or written or the
// device not synced (the volume sound, every file complete), 8 without
// memory for the data's buffer, or 9 for a loaded directory that does not
// walk or whose segments do not follow each other in block order
// (nothing written).  `chunk_blocks` is how much data moves at a time.
int rt_squeeze_volume(RtVolume& volume, const RtProgress& progress, RtSqueezeReport& report, RtError& error,
                      uint32_t chunk_blocks = kRtMaxChunkBlocks);
