// Where a volume's bytes lie in an ImageDisk image.
//
// The image keeps the floppy's physical layout, so the volume is found by
// the floppy's own mapping, chosen from the tracks the file holds:
//
//   RX01 / RX02   one side, cylinders up to 76, every track past track 0
//                 of 128-byte (RX01) or 256-byte (RX02) sectors numbered
//                 1..26: the physical mapping of rx_map.h (track 0 holds
//                 nothing of the volume)
//   RX50          one side, cylinders up to 79, 512-byte sectors numbered
//                 1..10: the "DY/DZ" interleave of floppy_map.h
//   sequential    anything else: track after track by cylinder and head,
//                 sectors by ascending number, their bytes one after
//                 another
//
// A sector the layout needs that the file does not hold is a hole in the
// volume: reading it fails as a missing sector does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt11/imd_image.h"

enum class ImdLayout : uint8_t { rx01, rx02, rx50, sequential };

// "RX01", "RX02", "RX50", "sectors in order".
const char* imd_layout_name(ImdLayout layout);

ImdLayout imd_choose_layout(const ImdImage& image);

inline constexpr int32_t kImdHole = -1;

// One sector's share of the volume, in volume order.
struct ImdPiece {
    int32_t track = kImdHole;   // index into image.tracks, or kImdHole
    int32_t sector = kImdHole;  // index into that track's sectors
    uint32_t bytes = 0;         // the sector's size
    uint64_t start = 0;         // the volume byte it starts at
};

struct ImdVolumeMap {
    ImdLayout layout = ImdLayout::sequential;
    std::vector<ImdPiece> pieces;
    uint32_t blocks = 0;  // whole 512-byte blocks the pieces make, at most 65535
};

ImdVolumeMap imd_volume_map(const ImdImage& image, ImdLayout layout);

// A new floppy of the layout's geometry, every sector a fill record of
// zeros numbered in order, recorded as the floppy is (RX01 single density,
// RX02 double density at the same rate, RX50 double density at the lower
// rate): what a volume is copied onto to make an ImageDisk file.  `header`
// is the first line (it must start "IMD "); `comment` may be empty.
// Sectors in order have no geometry of their own: that floppy has no
// tracks.
ImdImage imd_blank_image(ImdLayout layout, std::string header, std::string comment);

// The piece holding volume byte `offset`, or nullptr past the last one.
const ImdPiece* imd_piece_at(const ImdVolumeMap& map, uint64_t offset);
