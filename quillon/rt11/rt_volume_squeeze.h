// Squeezing the RT panel's volume: every file moved towards the start, so
// that the free space becomes one area at the end (rt11/rt_squeeze.h).
//
// A read-only disk is refused before anything is asked; then the user is
// asked once, and the squeeze runs under the change guard (the image
// locked, the directory read again) in a progress box that counts the
// files moved.  ESC between two files asks whether to stop; a stopped
// squeeze leaves a sound volume, squeezed up to there.  A squeeze that did
// all its work ends with a short box; one that left files where they were,
// stopped, or could do only part of its work shows why in the report
// window.  A failed read or write is told in a box: every file is still
// complete then.
#pragma once

#include <cstdint>
#include <vector>

#include "quillon/rt11/rt_report_window.h"
#include "rt11/rt_squeeze.h"

inline constexpr const char* kRtSqueezeQuestion = "  Squeeze the volume?  ";

// What the free space of a directory is after the squeeze: the blocks and
// the areas holding them (areas of no blocks not counted).
struct RtFreeSpace {
    int32_t blocks = 0;
    int areas = 0;
};

// Whether the squeeze did all it could wish for: not stopped, no part left
// undone, no file kept from its place (the ones already there aside), and
// the free space in one area at most.
bool rt_squeeze_complete(const RtSqueezeReport& report, const RtFreeSpace& free);

// The report window's lines: the files moved, each file that stayed with
// why (the ones already in their place left out), why only part was done,
// "Stopped" after a stop, and where the free space is now.
std::vector<RtReportLine> rt_squeeze_report_lines(const RtSqueezeReport& report, const RtFreeSpace& free);

// The Squeeze item of the Volume menu.  1 when the volume was read again
// for the squeeze (the key loop then reloads both panels), else 0.
int rt_squeeze_volume_command();
