// Squeezing a volume: files move towards the start, so that free space
// gathers behind them instead of lying in holes between them.
//
// The one rule: whatever write is the last to reach the medium, the
// directory on the medium describes a complete copy of every file.  So a
// file moves only into the free area right in front of it, and only when
// that area is at least as long as the file (the copy then never touches
// the old blocks); its data is copied and flushed first, and one block
// write of its directory segment then makes the entry point at the new
// place, the free area going behind it.  A directory change that would
// need two block writes is never made, because a stop between them would
// leave a directory that is inconsistent or misses a file:
//   - a free area and the file behind it whose entries lie on both sides
//     of the middle of a segment (its two blocks) stay as they are;
//   - a file that begins a segment cannot take free space that ends the
//     segment before it: the boundary between the two is written in both
//     segments (the first one's entries and the second one's header);
//   - the segments are not rewritten into fewer ones: the chain's words
//     (links, the highest-in-use word of segment 1) live in several
//     segments, and no order of single writes changes them while every
//     segment in use stays numbered 1 to the highest.
// Free space therefore ends up behind the last file of each such part of
// the directory; a directory of one segment whose entries fit its first
// block squeezes into one free area at the end.
//
// Files of type BAD mark bad blocks and stay; the free space in front of
// them stays with them.  Tentative entries (files still being written)
// stay too, and so does the free space in front of them.  Protected files
// move with their bit.  Between entries that stay, adjacent free areas
// are joined into one where a single block write does it.
//
// Call it inside rt_begin_change / rt_end_change, like every change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt11/rt_file_io.h"
#include "rt11/rt_progress.h"
#include "rt11/rt_volume.h"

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
};

// Squeezes the loaded directory's volume.  Progress counts files (advance
// after each, stop asked before each).  0 with the report; -1 with code 0
// when stopped (the volume sound, squeezed up to there), 7 or 6 when a
// block could not be read or written (the volume sound, as it was after
// the last file moved), 8 without memory for the data's buffer, or 9 for
// a loaded directory that does not walk.  `chunk_blocks` is how much data
// moves at a time.
int rt_squeeze_volume(RtVolume& volume, const RtProgress& progress, RtSqueezeReport& report, RtError& error,
                      uint32_t chunk_blocks = kRtMaxChunkBlocks);
