// The disks of the PDP-11 family whose size an image file may have, and
// how much of each the RT-11 system itself uses.
//
// On some devices the system keeps the last tracks for itself (the bad
// sector file of a cartridge, spare cylinders), so its volume is shorter
// than the medium.  A file placed in that tail cannot be read by the
// system, so a directory written here for such an image must stop where
// the system's own would.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct RtDeviceSize {
    std::string_view name;  // lower case, as a user types it: "rl01"
    uint32_t medium_blocks;  // 512-byte blocks of the whole medium
    uint16_t volume_blocks;  // blocks the system's volume on it reaches
};

// Every device of the table, smallest medium first.
std::span<const RtDeviceSize> rt_device_sizes();

// The device of that name (case-insensitive), or nullptr.
const RtDeviceSize* rt_device_named(std::string_view name);

// The size a new directory gives a whole image of `image_blocks`: the
// system's volume size when the image is taken for one of the devices
// whose tail the system keeps (longer than that volume, no longer than
// the medium), else the image's own size.
uint16_t rt_volume_blocks_for_image(uint32_t image_blocks);
