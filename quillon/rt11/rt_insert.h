// The RT panel's entry insertion: the engine's (rt11/rt_insert.h) on the
// panel's volume, with the copy's message boxes.
#pragma once

#include <cstdint>

#include "rt11/rt_insert.h"

// 1 when the segment can take the entry (after a split if it had to);
// 0 after a message: " RT-11 directory segment full " when every allotted
// segment is in use, so the copy stops before it writes any data, or the
// error text of a failed split.
int rt_entry_fits(RtAllocation& allocation);

// Puts the entry in the loaded directory and writes the changed segments.
// 1, or 0 after a message: " RT-11 directory segment full " (nothing
// changed), a directory that no longer matches the allocation, or a
// failed write (error_code 6).
int rt_insert_entry(const RtAllocation& allocation, uint16_t date);
