// Choosing the place of a new file on the RT panel's volume: the engine's
// choice (rt11/rt_allocation.h) over the panel's line list, whose order
// is the order in which free areas are tried, with the panel's questions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt11/rt_allocation.h"

// A file entry of the panel volume's loaded directory by name, whatever
// the panel mask shows (rt_find_file of the engine).
int rt_find_file(std::string_view name, std::string_view extension, uint16_t& segment,
                 uint16_t& entry, bool& is_protected);

// Offers to replace a file of the RT-11 name `rt_name` ("NAME.EXT") and
// takes the first sufficient free area in panel order.  1 with the
// allocation filled; 0 after a message (no room) or when the user declined
// to replace the old file or, for a protected one, to delete it.
int rt_allocate(std::string_view rt_name, uint64_t size, RtAllocation& allocation);
