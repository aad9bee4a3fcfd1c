// How qlrt shows the partitions of a partitioned disk: one line each, for
// info and for the message that asks for -p.
#pragma once

#include <string>
#include <vector>

#include "rt11/partitions.h"

// "partition 1: 65535 blocks, volume id RT11A" or "partition 2: 3000
// blocks, no RT-11 directory".
std::string qlrt_partition_line(const RtPartition& partition);

// Every partition's line, each indented by two blanks and ended by a line
// end.
std::string qlrt_partition_lines(const std::vector<RtPartition>& partitions);
