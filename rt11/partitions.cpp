// Partitions of a large disk: their bounds, what lies on them, and each as
// a window of the disk.
#include "rt11/partitions.h"

#include <algorithm>

#include "rt11/volume_probe.h"
#include "rt11/window_device.h"

uint32_t rt_partition_count(uint32_t disk_blocks)
{
    // Rounds up in 64 bits so a disk near the top of uint32_t cannot wrap: 70,000 blocks make 2
    // partitions, and 0 blocks make none.
    return static_cast<uint32_t>((static_cast<uint64_t>(disk_blocks) + kRtPartitionStride - 1) / kRtPartitionStride);
}

RtPartition rt_partition_bounds(uint32_t disk_blocks, uint32_t number)
{
    RtPartition partition;
    partition.number = number;
    if (number >= rt_partition_count(disk_blocks))
        return partition;
    partition.first = number * kRtPartitionStride;
    // The last partition holds what is left: on 70,000 blocks partition 1 starts at 65,536 with
    // 4,464 blocks, and a full one is capped at kRtMaxVolumeBlocks.
    partition.blocks = std::min(disk_blocks - partition.first, kRtMaxVolumeBlocks);
    return partition;
}

std::vector<RtPartition> rt_list_partitions(const RtBlockDevice& disk)
{
    std::vector<RtPartition> partitions;
    for (uint32_t n = 0; n < rt_partition_count(disk.blocks); ++n) {
        RtPartition partition = rt_partition_bounds(disk.blocks, n);
        const RtBlockDevice device = rt_partition_device(disk, partition);
        partition.has_directory = rt_holds_directory(device, partition.blocks);
        // The volume id is read only where a directory was found; elsewhere it stays empty.
        if (partition.has_directory)
            partition.volume_id = rt_volume_id(device);
        partitions.push_back(std::move(partition));
    }
    return partitions;
}

RtBlockDevice rt_partition_device(const RtBlockDevice& disk, const RtPartition& partition)
{
    return rt_window_device(disk, partition.first, partition.blocks);
}
