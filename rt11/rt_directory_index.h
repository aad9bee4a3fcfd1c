// Lookups in a volume's loaded directory that cost the same however many
// files it holds: whether a name is taken, and the free areas in
// directory order.
//
// Each loaded segment is summarised once: its files' packed names, sorted,
// and its free areas.  A summary remembers the exact bytes of the segment
// it was made from and is made again whenever the segment's bytes differ,
// so nothing that changes a segment (an add, a delete, a reload, a hand
// edit in a test) can leave a stale answer behind.  An add changes one
// segment (two when it splits one), so a batch of adds summarises one or
// two segments a file, whatever the size of the directory.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rt11/rt_allocation.h"
#include "rt11/rt_volume.h"

// A file of a segment, by its packed name.
struct RtIndexedName {
    uint64_t key;         // the three name words, first word highest
    uint16_t position;    // position in the segment, from 1
    bool is_protected;
};

struct RtSegmentSummary {
    bool made = false;
    std::array<uint8_t, kRtSegmentBytes> bytes{};  // the segment as summarised
    uint16_t index = 0;                            // its slot
    // Files whose name words are all valid Radix-50, sorted by key (equal
    // keys in position order), and files with a word beyond Radix-50, in
    // position order: those are compared as text.
    std::vector<RtIndexedName> names;
    std::vector<RtIndexedName> odd_names;
    std::vector<RtFreeArea> free_areas;
    // The segment's entries leave its words or the block range: the walk
    // over the directory stops in it.
    bool broken = false;
};

struct RtDirectoryIndex {
    std::array<RtSegmentSummary, kRtMaxSegments> slots;
};

// The first file of the loaded directory named `name` and `extension`, in
// walk order: 1 with its slot index and 0-based entry index, 0 when there
// is none.  Leaves the walk where it was.
int rt_index_find_file(RtVolume& volume, std::string_view name, std::string_view extension, uint16_t& segment,
                       uint16_t& entry, bool& is_protected);

// Every free area (empty or tentative entry) of the loaded directory, in
// walk order, up to where a walk would stop on a broken segment.
std::vector<RtFreeArea> rt_index_free_areas(RtVolume& volume);
