// The work disk: the RT-11 layer's only road to the medium.
//
// The work disk is a real RT-11 floppy in drive A: or B: (one sector per
// 512-byte block, through the diskette service) or an RT-11 disk-image file.
// Callers pass block numbers relative to `base_block`, which is non-zero
// only while a logical disk (a volume stored as a file inside the work
// disk) is mounted.  Block numbers are unsigned 16-bit values: RT-11 never
// addresses more than 65535 blocks, and the sums here are made wide so they
// never wrap.
//
// Underneath, the work disk is one of the engine's block devices, made
// from this record as it stands: the open image's device, or a floppy
// device of the working geometry on the diskette service that bios_type
// selects, inside a window while a logical disk is mounted.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/files.h"
#include "rt11/block_device.h"
#include "rt11/floppy_map.h"

inline constexpr uint16_t kDiskDriveA = 0;
inline constexpr uint16_t kDiskDriveB = 1;
inline constexpr uint16_t kDiskImage = 2;

inline constexpr std::size_t kBlockBytes = kRtBlockBytes;
// The most blocks an RT-11 volume can have; an image file larger than this
// holds a first volume of exactly this size.
inline constexpr uint32_t kMaxVolumeBlocks = kRtMaxVolumeBlocks;

// Diskette status left in `last_status` for a block outside the geometry
// ("requested track not found"), and for a sector the interleaved layout
// has no place for ("sector not found").
inline constexpr uint16_t kStatusOutsideDisk = kRtStatusOutsideDisk;
inline constexpr uint16_t kStatusSectorNotFound = kRtStatusSectorNotFound;

struct WorkDisk {
    uint16_t kind = kDiskDriveA;  // also the BIOS drive number of a floppy
    int16_t tracks = 80;
    int16_t heads = 2;
    int16_t sectors = 10;
    uint16_t layout = 0;          // kLayoutSequential / kLayoutInterleaved
    uint16_t base_block = 0;      // start of a mounted logical disk, else 0
    uint16_t disk_blocks = 1600;  // blocks of the physical work disk
    uint16_t volume_blocks = 1600;  // blocks of the volume the panel shows
    // The open image file as a device (no functions while none is open).
    // It owns the file: copies of the record share it, and it is closed
    // when the last copy lets it go.
    RtBlockDevice image_device;
    // The image device's file, lent for looking at it; kNoFile while no
    // image is open.
    platform::FileHandle image_handle = platform::kNoFile;
    std::string image_name = "C:\\RTFILE.LOG";
    uint16_t last_status = 0;     // status of the last floppy request
    // The image file ends in a 512-byte simulator footer after its last
    // block; the disk stops in front of it and nothing ever writes there.
    bool image_footer = false;
    // The image file could only be opened for reading (see
    // disk_open_image); every write is refused as on a write-protected
    // floppy.
    bool read_only = false;
};

extern WorkDisk work_disk;

// The working floppy geometry and layout of a work disk, as the engine's
// floppy devices take them.
FloppyGeometry disk_floppy_geometry(const WorkDisk& disk);

// Read or write `count` consecutive blocks from `first` (before base_block
// is added); block i lies at byte 512 * i of the buffer, which must hold
// them all.  While a logical disk is mounted (base_block non-zero), blocks
// from its volume_blocks on are refused.  Blocks go one at a time and the first failing one ends the
// call with -1; the blocks before it stay done.  error_code is left to the
// caller, which knows whether a directory or file block failed.
int disk_read_blocks(uint16_t first, int count, std::span<uint8_t> buffer);
int disk_write_blocks(uint16_t first, int count, std::span<const uint8_t> buffer);

// Opens an existing image file (never creates it): for reading and
// writing, or for reading only when it cannot be written or no permission
// bit lets anybody write it (work_disk.read_only).  On success its device
// is kept in work_disk (a previously open image is let go) and
// disk_blocks = volume_blocks = its blocks.  -1 when it cannot be opened.
// The caller sets `kind` to 2.
int disk_open_image(const std::string& name);

// True when the work disk cannot be written: an image opened for reading
// only, or a floppy whose medium is write-protected.
bool disk_is_read_only();
// Lets the image file go, if one is open (it is closed unless a copy of
// the record still holds it).
void disk_close_image();

// The work disk as the engine's block device, made from work_disk as it
// stands now: block numbers relative to base_block, the window of a
// mounted logical disk its fence.  Writes through it keep disk_blocks up
// to date as a short image grows; last_status is disk_read_blocks' and
// disk_write_blocks' to keep.
RtBlockDevice work_device();

// Diskette reset (function 0) of drive number `kind`.
void disk_reset();
