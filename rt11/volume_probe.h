// A quick look at blocks that may hold an RT-11 volume, for telling what an
// image file is before it is opened as one: whether its directory reads
// as sound, and the volume's name from its home block.
#pragma once

#include <cstdint>
#include <string>

#include "rt11/block_device.h"

// True when a volume of `volume_blocks` on the device has a directory the
// listing accepts (rt_list_volume: chain, headers, entries inside the
// volume).  A block that cannot be read counts as no directory.
bool rt_holds_directory(const RtBlockDevice& device, uint32_t volume_blocks);

// The volume identification of the home block (12 characters, trailing
// blanks and NULs cut, anything not printable ASCII shown as '?'); empty
// when the home block cannot be read.
std::string rt_volume_id(const RtBlockDevice& device);
