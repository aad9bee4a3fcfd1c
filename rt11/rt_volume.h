// An RT-11 volume: a block device and the directory read from it.
//
// The record is a value: a program may hold any number of volumes at
// once, each on its own device (an image, a floppy, a logical disk inside
// another volume).  Block numbers in every operation are the volume's
// own; the device maps them to wherever the blocks lie.
//
// The directory is the table of segments of the last load (rt_segments.h)
// and the walk over their entries (rt_walker.h).  Nothing in the record
// is trusted across commands: a command that changes the volume loads the
// directory again first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "rt11/block_device.h"
#include "rt11/rt11_format.h"

struct RtSegment {
    uint16_t total;          // header word 0
    uint16_t entry_words;    // (header word 3 + 14) / 2
    uint16_t next;           // header word 1
    uint16_t highest;        // header word 2
    uint16_t block_counter;  // start block of the entry under the cursor
    uint16_t cursor;         // word index of the next entry to visit
    bool loaded;
    bool dirty;
    uint16_t disk_block;     // first block of the segment on the volume
    uint16_t index;          // slot index, 0 for segment 1
    std::array<uint8_t, kRtSegmentBytes> buffer;
};

// Slot i holds segment i + 1, the one stored at blocks 6 + 2i and 7 + 2i.
// A slot's memory is allocated when it is first used and kept with the
// volume.
struct RtSegmentTable {
    std::array<std::unique_ptr<RtSegment>, kRtMaxSegments> slots;
    // The chain of the last load: slot indexes in chain order.
    std::array<uint16_t, kRtMaxSegments> chain{};
    int count = 0;  // segments in the chain
};

// Where a walk over the entries stands.
struct RtWalkState {
    int chain_position = 0;  // index into the chain
    uint16_t position = 0;   // entries visited in the current segment
    bool finished = false;
};

struct RtDirectoryIndex;  // rt_directory_index.h

struct RtVolume {
    RtBlockDevice device;
    RtSegmentTable segments;
    RtWalkState walk;
    // What name lookups and free-area lists learnt from the segments
    // (rt_directory_index.h): made on first use and checked against the
    // segments' bytes on every use, so it is never stale.
    std::shared_ptr<RtDirectoryIndex> index;
};
