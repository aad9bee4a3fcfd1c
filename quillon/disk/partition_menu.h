// The "Partition" menu: which RT-11 partition of a partitioned disk image
// becomes the work disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt11/partitions.h"

inline constexpr char kPartitionMenuTitle[] = " Partition ";
// The most partitions the box shows at once; a longer list scrolls.
inline constexpr int kPartitionMenuRows = 15;

// One partition's line: its number, its size and its volume id, or that
// no directory lies on it:
//   "Partition   1  65535 blocks  WORK              "
//   "Partition   2   3000 blocks  no RT-11 directory"
// Every line has the same length.
std::string partition_line(const RtPartition& partition);

// The box (double frame, centred, in the menu colours), one line a
// partition, the one numbered `chosen` selected first when there is one,
// else the first.  Up and Down (both wrapping), Home, End, PgUp and PgDn
// move; Enter: 0 with `chosen` the selected partition's number; ESC: -1
// with `chosen` as it was; any other key buzzes.  An empty list: -1 at
// once.  The screen under the box comes back.
int partition_menu(const std::vector<RtPartition>& partitions, uint32_t& chosen);
