// Reading a file out of a volume and adding a file to it.
//
// Data moves in chunks through a buffer that belongs to the operation:
// ten blocks unless the caller asks for more (a panel keeps ten, so that
// its ESC answers at once; a command line moves more at a time, with fewer
// system calls).  Progress and stop are asked between chunks.  Adding a file keeps the order that makes it safe: the data
// goes into a free area (still free on the disk while it is written), and
// only then is the entry written, which is the moment the file exists; a
// file it replaces goes in the same segment write (or right after, from
// another segment), so no failure on the way loses the old one.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "rt11/rt_allocation.h"
#include "rt11/rt_progress.h"
#include "rt11/rt_volume.h"

inline constexpr uint32_t kRtChunkBlocks = 10;
// The largest chunk a caller may ask for; a larger one is taken as this.
inline constexpr uint32_t kRtMaxChunkBlocks = 2048;


// Reads `length` blocks from `start` and hands them to `sink` a chunk of
// `chunk_blocks` at a time (the sink returns 0, or -1 with its own error
// in the RtError).  0; -1 with code 7 (a block read failed), 8 (no memory
// for the chunk), the sink's error, or code 0 when progress.stop asked to
// stop.
int rt_read_file(const RtVolume& volume, uint16_t start, uint16_t length,
                 const std::function<int(std::span<const uint8_t> chunk, RtError& error)>& sink,
                 const RtProgress& progress, RtError& error, uint32_t chunk_blocks = kRtChunkBlocks);

struct RtNewFile {
    std::string name;  // the RT-11 name, "NAME.EXT" or "NAME"
    uint64_t size = 0; // bytes; the file takes whole blocks, the last padded with zeros
    uint16_t date = 0; // the date word, 0 for none
    // Fills the span from the data's next bytes; the count given (0 at the
    // end).  A count short of the span only at the end of the data.
    std::function<std::size_t(std::span<uint8_t> into)> read;
};

struct RtAddRules {
    // Asked when the volume holds a file of the same name (with whether it
    // is protected): true replaces it, false leaves both as they are and
    // the file is not added.  Empty: such a file is never replaced.
    std::function<bool(bool is_protected)> may_replace;
    // The free areas to try, in order; empty: every free area in directory
    // order.
    std::span<const RtFreeArea> areas;
    // The volume's size (no area past it is used).
    uint32_t volume_blocks = 0;
    // Blocks written at a time.
    uint32_t chunk_blocks = kRtChunkBlocks;
};

// Adds the file to the volume's loaded directory.  1 when added; 0 when a
// file of that name stays (may_replace said no) or progress.stop stopped
// the data (code 0, the directory as it was); -1 with code 13 (no room),
// 11 (every allotted segment in use), 6 (a write failed), 14 (the data
// ended early), 8 (no memory for the chunk) or 9 (the directory is not as
// loaded).  Before anything is
// written the room for the entry is made (a full segment split), so a
// directory that cannot take the file stops the add before its data.
int rt_add_file(RtVolume& volume, const RtNewFile& file, const RtAddRules& rules, const RtProgress& progress,
                RtError& error);
