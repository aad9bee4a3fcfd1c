// Opening the volume a command works on: an image file or a floppy, then
// the logical disks of -L entered one inside the other.
#pragma once

#include <cstdint>
#include <string>

#include "qlrt/command_line.h"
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
    // The outermost device: its blocks, and what it is.
    uint32_t device_blocks = 0;
    bool floppy = false;
    bool footer = false;
};

// Lists the volume afresh.  0; or -1 with the engine's error in words.
int qlrt_list(QlrtVolume& opened, RtListing& listing, std::string& message);

// The steps the commands start with, each saying on standard error what
// failed: 0, or -1 after the message.  Opening takes options.image as a
// block device and enters options.logical_disks; a failure names the
// image, or the volume a logical disk was looked for in.
int qlrt_open_reported(const QlrtOptions& options, QlrtVolume& opened);
int qlrt_list_reported(QlrtVolume& opened, RtListing& listing);
// Before a change: the engine's refusal of a read-only device, the lock
// and the directory read afresh (rt_begin_change), then the listing.  The
// lock is held after 0 and given back after -1.
int qlrt_begin_change_reported(QlrtVolume& opened, RtListing& listing);
