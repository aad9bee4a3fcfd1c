// Opening the volume a command works on: an image file (of the container
// --format names or its content tells, and the partition -p chooses of a
// partitioned disk) or a floppy, then the logical disks of -L entered one
// inside the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qlrt/command_line.h"
#include "rt11/image_detect.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_volume.h"

struct QlrtVolume {
    RtVolume volume;          // its device's name is what messages call it
    // The size a listing is given, and whether the volume may reach past
    // it: a whole image without a simulator footer may be shorter than
    // the volume its directory describes (simulators write only the blocks
    // used); a floppy, an image with a footer and a logical disk are as
    // long as they are.
    uint32_t blocks = 0;
    bool may_grow = false;
    // The outermost device (the partition, of a partitioned disk): its
    // blocks, and what it is.
    uint32_t device_blocks = 0;
    bool floppy = false;
    bool footer = false;
    // What the image file is; for a partitioned disk, its whole disk
    // and partitions.  A floppy's is left flat.
    RtContainer container;
    // The partition the volume is on, or none: not partitioned, or the
    // whole disk (info without -p).
    std::optional<uint32_t> partition;
};

// Whether a command may have a partitioned disk without -p: info shows
// the whole disk; every other command needs one partition.
enum class QlrtWholeDisk { refused, shown };

// Lists the volume afresh.  0; or -1 with the engine's error in words.
int qlrt_list(QlrtVolume& opened, RtListing& listing, std::string& message);

// The volume as its directory describes it: up to the end of its last
// entry.  The listing's own size may be the device's, which can be longer
// (the system keeps an RL02's last track for itself).
uint32_t qlrt_directory_end(const RtListing& listing);

// The steps the commands start with, each saying on standard error what
// failed: 0, or -1 after the message.  Opening takes options.image as a
// block device and enters options.logical_disks; a failure names the
// image, or the volume a logical disk was looked for in.
int qlrt_open_reported(const QlrtOptions& options, QlrtVolume& opened,
                       QlrtWholeDisk whole_disk = QlrtWholeDisk::refused);
int qlrt_list_reported(QlrtVolume& opened, RtListing& listing);
// Before a change: the engine's refusal of a read-only device, the lock
// and the directory read afresh (rt_begin_change), then the listing.  The
// lock is held after 0 and given back after -1.
int qlrt_begin_change_reported(QlrtVolume& opened, RtListing& listing);
// Ends a change (rt_end_change): an image held in memory writes its file
// now.  0; or -1 after saying that the file could not be written.
int qlrt_end_change_reported(QlrtVolume& opened);
