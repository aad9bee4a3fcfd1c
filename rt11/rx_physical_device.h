// An RX01 or RX02 floppy image in physical sector order as a block device.
//
// Every block is four (RX01) or two (RX02) sectors placed by the floppy's
// interleave and skew (rx_map.h); a read gathers them from the image and a
// write puts them back in place, so the image stays the medium's picture
// and nothing else of it changes.  The device is the volume: 494 or 988
// blocks, whatever the file's length (a short file reads zeros where it
// ends, and grows when such a sector is written).  Read-only flag and lock
// are the image's.
#pragma once

#include <string>

#include "rt11/block_device.h"
#include "rt11/byte_image.h"
#include "rt11/rx_map.h"

// The volume of `image` (its name becomes the device's).
RtBlockDevice rt_rx_physical_device(RtByteImage image, const RxKind& kind);

// Opens the file `path` (rt_open_byte_image) and makes the device on it.
int rt_open_rx_physical_device(const std::string& path, const RxKind& kind, RtBlockDevice& device,
                               RtError& error);
