// The steps both ways of squeezing share (rt_squeeze.h, and in place,
// rt_squeeze_in_place.h): telling a file that marks bad blocks, naming a
// file as the report does, and copying a file's blocks.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "rt11/block_device.h"
#include "rt11/rt11_format.h"

// Radix-50 "BAD": three codes of 40, B = 2, A = 1, D = 4.
inline constexpr uint16_t kRtBadType = 2 * 1600 + 1 * 40 + 4;

// A file of type BAD: it marks bad blocks and keeps its place.
bool rt_is_bad_file(const RtDirEntry& entry);

// "NAME.EXT" ("NAME" without an extension), trailing blanks cut.
std::string rt_squeeze_name(const RtDirEntry& entry);

// Copies `length` blocks from `from` to `to` through `chunk` (whole
// blocks; the runs must not overlap).  0; or -1 with the read's or the
// write's error.
int rt_copy_blocks(const RtBlockDevice& device, uint32_t from, uint32_t to, uint32_t length,
                   std::span<uint8_t> chunk, RtError& error);
