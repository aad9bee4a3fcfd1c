// A floppy in drive A: or B: as a block device: one 512-byte sector per
// block, placed by the floppy's geometry and layout (floppy_map.h).
//
// The sectors are asked of a diskette service passed in: the machine's
// (platform::diskette_service) or any other that answers the same
// requests, such as a program's own driver.  Each block is asked up to
// three times, with nothing between the attempts (a changed medium is
// reported once and read on the next attempt); a block that fails three
// times ends the request with the last attempt's status.  A block outside
// the geometry, or a sector the interleaved layout has no place for, fails
// without a request to the drive.  A device opened on a write-protected
// medium is read-only.
#pragma once

#include <cstdint>
#include <functional>

#include "rt11/block_device.h"
#include "rt11/floppy_map.h"

// One request: function (platform::kDisketteRead, kDisketteWrite,
// kDisketteReset), drive number, head, cylinder, sector (1-based), sector
// count, and 512 bytes per sector (none for a reset).  The status, 0 on
// success.
using RtSectorService = std::function<uint8_t(int function, int drive, int head, int cylinder, int sector,
                                              int count, uint8_t* buffer)>;

inline constexpr int kFloppyAttempts = 3;

struct RtFloppySetup {
    int drive = 0;  // 0 = A:, 1 = B:
    FloppyGeometry geometry{80, 2, 10, kFloppySequential};
    RtSectorService service;
    // Whether the medium in a drive is write-protected
    // (platform::diskette_write_protected); asked once, when the device is
    // made.  Empty: never.
    std::function<bool(int drive)> write_protected;
};

// The floppy as a device named "A:" or "B:", of tracks x heads x sectors
// blocks.
RtBlockDevice rt_floppy_device(const RtFloppySetup& setup);
