// Giving a volume a new, empty directory.
//
// Writes block 0 (zeros), the home block the system's own initializer
// writes, and directory segment 1 holding one empty area over every block
// behind the directory, in that order.  Nothing else is written: the data
// of former files stays on the disk but is no longer described.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rt11/rt_volume.h"

// The smallest volume a directory fits on: boot, home, four reserved
// blocks and one two-block segment.
inline constexpr uint16_t kRtSmallestVolume = 8;

// Segments the directory of a volume of `volume_blocks` is given: one per
// 512 blocks and one more, at most 31, so a volume of 10240 blocks or more
// still gets a directory the loader accepts.
uint16_t rt_segments_for(uint16_t volume_blocks);

// The most segments a directory of `volume_blocks` can be given: 31, and
// no more than the blocks behind the boot, home and reserved ones hold
// (0 for a volume smaller than kRtSmallestVolume).
uint16_t rt_max_segments_for(uint16_t volume_blocks);

// What a new directory may be given besides the defaults.
struct RtInitOptions {
    // Segments allotted; 0 gives rt_segments_for(volume_blocks).  More
    // segments take more blocks in front of the data but let the directory
    // hold more files.
    uint16_t segments = 0;
    // The home block's volume id and owner name (rt_home_id_valid texts);
    // none keeps the system's own ("RT11A", blanks).
    std::optional<std::string> volume_id;
    std::optional<std::string> owner;
};

// Whether the options fit a volume of `volume_blocks`: segments from 1 to
// rt_max_segments_for (or 0), and valid id texts.
bool rt_init_options_valid(const RtInitOptions& options, uint16_t volume_blocks);

// Initializes the first `volume_blocks` blocks of the volume's device.
// 0; or -1 with code 8 (no memory) or 6 (a block could not be written; or,
// with nothing written, the volume is smaller than kRtSmallestVolume or
// the options do not fit it, status kRtStatusBadRequest).
int rt_initialize(RtVolume& volume, uint16_t volume_blocks, RtError& error, const RtInitOptions& options = {});
