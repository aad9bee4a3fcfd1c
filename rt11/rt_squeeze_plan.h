// The plan of a squeeze, in memory: where every file goes, and which
// files move in each round.
//
// The target layout keeps the entries' order.  Files are packed from the
// first data block; an entry that keeps its blocks (a file of type BAD,
// which marks bad blocks, or a tentative entry, a file still being
// written) stays where it is, the files before it packed up to it and the
// free space before it kept as one empty area in front of it; the files
// after it are packed behind it.
//
// A round copies files only into blocks that are free in the committed
// directory and not taken by another copy of the same round, so that the
// committed directory keeps describing a complete copy of every file until
// the round's commit.  A file whose target is free goes there.  A file
// whose target overlaps its own blocks, or is held by files that do not
// leave it this round, is copied to a staging place instead: free blocks
// that no file's target uses (behind the packed files, or in the free area
// kept in front of a BAD file), from which it goes to its target in a
// later round.  A file waits when the files holding its target all leave
// it this round.  Each file is staged at most once and reaches its target
// at most once, so the rounds end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rt11/rt_directory_commit.h"

struct RtSqueezeItem {
    RtRawEntry entry;       // as stored, extra bytes included; its length word is kept
    bool movable = false;   // a file that may move (not BAD, not tentative)
    uint16_t length = 0;
    uint32_t original = 0;  // first block before the squeeze
    uint32_t at = 0;        // first block in the committed directory
    uint32_t target = 0;    // first block in the squeezed layout
};

struct RtSqueezeLayout {
    uint32_t first_block = 0;  // the data area: [first_block, end)
    uint32_t end = 0;
    std::vector<RtSqueezeItem> items;  // every entry but the plain empty ones, in directory order
};

struct RtSqueezeMove {
    std::size_t item = 0;
    uint32_t to = 0;
    bool staged = false;  // to a staging place, not to its target
};

// Sets every item's target.
void rt_squeeze_targets(RtSqueezeLayout& layout);

// The copies of the next round, in directory order; none when no file can
// move.
std::vector<RtSqueezeMove> rt_plan_round(const RtSqueezeLayout& layout);

// The directory's entries for the layout: items by their place, empty areas
// (joined, none of no blocks) in the gaps, covering the data area exactly.
std::vector<RtRawEntry> rt_layout_entries(const RtSqueezeLayout& layout);

// Why an item that is not at its target stays where it is.
std::string rt_squeeze_stay_reason(const RtSqueezeLayout& layout, std::size_t item);
