// What a new image file holds before a volume is written on it, for each
// container qlrt makes (init of a missing file, convert):
//   flat         nothing: the volume's blocks make the file as they are
//                written
//   rx01, rx02   the whole medium in physical order, zeros (a file of any
//                other length would not be told as one)
//   imd          an ImageDisk floppy of the device's geometry, every
//                sector a fill record of zeros
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rt11/image_detect.h"
#include "rt11/imd_image.h"
#include "rt11/imd_layout.h"

// The ImageDisk floppy of a device name ("rx01", "rx02", "rx50"), or none.
std::optional<ImdLayout> qlrt_imd_layout_of(std::string_view device);

// The volume's blocks an ImageDisk floppy of the layout holds.
uint32_t qlrt_imd_blocks(ImdLayout layout);

// A blank ImageDisk floppy, its header line dated now.
ImdImage qlrt_blank_imd(ImdLayout layout);

// The bytes a new file of the container starts with (`layout` for imd).
std::vector<uint8_t> qlrt_new_image_bytes(RtContainerKind kind, ImdLayout layout);
