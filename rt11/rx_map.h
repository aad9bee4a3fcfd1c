// Where the sectors of an RX01 or RX02 floppy's volume lie on the medium.
//
// Both floppies have 77 tracks of 26 sectors, single-sided; an RX01
// sector holds 128 bytes, an RX02 (double density) sector 256.  Track 0
// holds nothing of the volume: logical sector L (counted in the medium's
// sectors from the volume's start) lies on track L / 26 + 1.  Along a
// track the sectors are placed with a 2:1 interleave (the first thirteen
// on the even places 0, 2, ..., 24, the rest on the odd ones 1, 3, ...,
// 25) and each track's run starts six places later than the previous
// track's.  A 512-byte block is four RX01 or two RX02 sectors, so the
// volume is 494 or 988 blocks.
//
// An image kept in physical order holds every sector of the medium track
// after track, sectors 1..26 in order: 256,256 or 512,512 bytes.
#pragma once

#include <cstdint>

#include "rt11/block_device.h"

inline constexpr uint32_t kRxTracks = 77;
inline constexpr uint32_t kRxSectorsPerTrack = 26;
// The volume's sectors: every track but track 0.
inline constexpr uint32_t kRxVolumeSectors = (kRxTracks - 1) * kRxSectorsPerTrack;

struct RxKind {
    const char* name;       // "RX01", "RX02"
    uint32_t sector_bytes;  // 128 or 256
    uint32_t volume_blocks; // 494 or 988
    uint64_t image_bytes;   // the whole medium in physical order
};

inline constexpr RxKind kRx01{"RX01", 128, kRxVolumeSectors * 128 / kRtBlockBytes,
                              static_cast<uint64_t>(kRxTracks) * kRxSectorsPerTrack * 128};
inline constexpr RxKind kRx02{"RX02", 256, kRxVolumeSectors * 256 / kRtBlockBytes,
                              static_cast<uint64_t>(kRxTracks) * kRxSectorsPerTrack * 256};

inline constexpr uint32_t rx_sectors_per_block(const RxKind& kind) { return kRtBlockBytes / kind.sector_bytes; }

struct RxPlace {
    uint32_t track;   // 1..76
    uint32_t sector;  // 1..26, as the sector's address field numbers it
};

// The place of logical sector `logical` (below kRxVolumeSectors).
RxPlace rx_place(uint32_t logical);

// The byte offset of a place in a physical-order image of that kind.
inline constexpr uint64_t rx_image_offset(const RxKind& kind, RxPlace place)
{
    return (static_cast<uint64_t>(place.track) * kRxSectorsPerTrack + (place.sector - 1)) * kind.sector_bytes;
}
