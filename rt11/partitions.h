// The RT-11 partitions of a disk larger than one volume.
//
// RT-11 block numbers are 16-bit, so a disk of more than 65,535 blocks is
// cut into partitions: partition n starts at block n x 65,536 and holds a
// volume of at most 65,535 blocks (the block in between belongs to
// nobody); the last one holds what is left.  Each partition is a window of
// the whole disk (window_device.h), a device of its own that no request
// leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt11/block_device.h"

inline constexpr uint32_t kRtPartitionStride = 65536;

struct RtPartition {
    uint32_t number = 0;
    uint32_t first = 0;   // the disk's block where it starts
    uint32_t blocks = 0;  // its volume's size, 1..65535
    bool has_directory = false;  // an RT-11 directory lies on it (volume_probe.h)
    std::string volume_id;       // the home block's, when it has one
};

// The partitions a disk of `disk_blocks` has (the last one may be short).
uint32_t rt_partition_count(uint32_t disk_blocks);

// Partition `number` of such a disk, without looking at it (no directory
// known); blocks 0 when the disk has no such partition.
RtPartition rt_partition_bounds(uint32_t disk_blocks, uint32_t number);

// Every partition of the disk, each looked at: whether it holds a
// directory, and its volume's name.
std::vector<RtPartition> rt_list_partitions(const RtBlockDevice& disk);

// The partition as a device (named as the disk).
RtBlockDevice rt_partition_device(const RtBlockDevice& disk, const RtPartition& partition);
