// What a repair of the volume would write, learned without writing it.
//
// The repair itself runs, on a device that reads the volume's blocks and
// keeps every block it is given in memory instead of writing it.  So the
// answer is exactly the repair's own, whatever the findings are, and a
// read-only disk can be asked too.
#pragma once

#include <string>
#include <vector>

#include "rt11/block_device.h"

// 0 with `repairs` holding what a repair of the volume on `device` would
// write, one line each (empty: nothing can be repaired without guessing);
// -1 with the repair's error (a block that cannot be read, no memory).
int rt_preview_repairs(const RtBlockDevice& device, std::vector<std::string>& repairs, RtError& error);
