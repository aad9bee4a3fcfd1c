// The work disk: the RT-11 layer's only road to the medium.
//
// The work disk is a real RT-11 floppy in drive A: or B: (one sector per
// 512-byte block, through the diskette service) or an RT-11 disk-image file:
// a flat image, a physical-order RX01 / RX02 floppy, an ImageDisk image, or
// one partition of a partitioned disk (rt11/image_detect.h).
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
#include <optional>
#include <span>
#include <string>

#include "platform/files.h"
#include "rt11/block_device.h"
#include "rt11/floppy_map.h"
#include "rt11/image_detect.h"
#include "rt11/image_device.h"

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
    // What the open image file is: its kind, an ImageDisk image's layout,
    // a partitioned disk's partitions (rt_container_name words it).  Only
    // a description: its device field stays empty, image_device is the
    // volume's.
    RtContainer image_container;
    // The partition of a partitioned disk that is the work disk now, or
    // was last; the partition menu offers it first, and the options file
    // keeps it.
    uint32_t image_partition = 0;
    // The container the user chose for image files, or none: told from
    // each file's content and size.
    std::optional<RtContainerKind> container_choice;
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

// An image file opened, not yet the work disk: its container (for a
// partitioned disk, the device of the whole disk and its partitions) and,
// for a flat image, what its file says beyond the device (a footer).
struct OpenedImage {
    RtContainer container;
    RtImageInfo info;
};

// Opens an existing image file (never creates it) as the container
// work_disk.container_choice names, or as the one it holds: for reading
// and writing, or for reading only when it cannot be written or no
// permission bit lets anybody write it.  A flat image opens as it always
// has.  Nothing of the work disk changes.  0; or -1 with `error`, which
// rt_container_error_text(opened.container, error) words (code 15: a file
// that is no well-formed container, named with the offset).
int disk_open_container(const std::string& name, OpenedImage& opened, RtError& error);

// Makes an opened image the work disk's image (a previously open image is
// let go): its volume's device - partition `partition` of a partitioned
// disk, which must be one of its partitions - with disk_blocks =
// volume_blocks = its blocks.  The caller sets `kind` to 2.
void disk_use_image(OpenedImage opened, uint32_t partition);

// disk_open_container and disk_use_image in one, a partitioned disk's
// partition being work_disk.image_partition when the disk has it, else
// its first.  -1 when the file does not open: the work disk stays as it
// was.
int disk_open_image(const std::string& name);

// True when the open image is a flat one: block n at byte 512 n.
bool disk_image_is_flat();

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
