// Checking a volume: a walk that only reads, over the home block, the
// chain of directory segments, every entry and the blocks the entries
// describe, and says what it finds.
//
// Each finding has a level:
//   - error: the volume can lose data if it is written as it is (a broken
//     chain, entries over each other or over the directory, an entry the
//     directory's readers take for another kind, files past the volume's
//     end);
//   - warning: it reads, but something is odd (a bad date, a tentative
//     entry, a name with blanks, free space split by the directory alone,
//     an image file shorter than the volume its directory describes).
// and names where it is: the segment by its number (1 is the first; 0 for
// the home block or the volume as a whole, whose texts then say which)
// and the entry by its place in the segment (from 1; 0 for the segment's
// header or the segment as a whole).
//
// The check reads blocks through the volume's device and never the loaded
// directory: a directory the loader refuses is exactly what it must
// describe.  The volume's size is the device's: an image that may grow
// holds the whole volume its directory describes, any other device ends at
// its last block.  An image of a device whose last tracks the system keeps
// for itself (rt_device_sizes.h) holds files only as far as the system's
// volume on it reaches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt11/rt_volume.h"

enum class RtCheckLevel { warning, error };

struct RtFinding {
    RtCheckLevel level;
    uint16_t segment;  // segment number, 0 for the home block or the whole volume
    uint16_t entry;    // entry in the segment from 1, 0 for the segment's header
    std::string text;
};

struct RtCheckReport {
    std::vector<RtFinding> findings;  // home block first, then in directory order
    std::vector<std::string> repairs; // what a repair wrote (rt_repair.h), in order
};

// Checks the volume.  0 with the findings (none for a sound volume); -1
// with code 8 when there is no memory for them.  Blocks that cannot be read
// are findings, not failures.
int rt_check_volume(const RtVolume& volume, RtCheckReport& report, RtError& error);

// Whether any finding is an error.
bool rt_check_has_errors(const RtCheckReport& report);

// The finding as one line: "error: segment 2 entry 5: ...", and for
// segment 0, whose texts name what they are about, "warning: the home
// block's ...".
std::string rt_finding_text(const RtFinding& finding);
