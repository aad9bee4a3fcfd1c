// A file of a volume as a listing showed it, to be found again in the
// loaded directory whatever entries have moved since.
//
// Positions in a segment do not last: a delete that joins free areas moves
// every entry behind them, and a split moves half a segment elsewhere.
// What stays is the file itself: its name and extension, where its blocks
// begin and how many there are.  Two files of a sound volume never share a
// first block unless one of them is empty, so these four name one file.
#pragma once

#include <cstdint>
#include <string>

#include "rt11/rt_walker.h"

struct RtFileRef {
    std::string name;       // as the walker spells it ("ATAN", " CL")
    std::string extension;
    uint16_t start = 0;     // first block
    uint16_t length = 0;    // blocks
};

// The reference of a file entry of a listing.
RtFileRef rt_file_ref(const RtEntryView& entry);

// Finds the file in the loaded directory (the walk restarts).  0 with the
// entry as the walk gives it now (its segment and position); -1 with code
// 9 when no file there matches, or the walk stopped on an inconsistent
// directory before reaching it.
int rt_locate_file(RtVolume& volume, const RtFileRef& file, RtEntryView& found, RtError& error);
