/*
 * Words the partitions of a partitioned disk, one line each.
 */
#include "qlrt/partition_text.h"

std::string qlrt_partition_line(const RtPartition& partition)
{
    std::string line = "partition " + std::to_string(partition.number) + ": " + std::to_string(partition.blocks) +
                       " blocks, ";
    if (!partition.has_directory)
        return line + "no RT-11 directory";
    // A partition with a directory but an empty volume id shows "(none)" rather than ending in a
    // blank.
    return line + "volume id " + (partition.volume_id.empty() ? std::string("(none)") : partition.volume_id);
}

std::string qlrt_partition_lines(const std::vector<RtPartition>& partitions)
{
    std::string lines;
    for (const RtPartition& partition : partitions)
        lines += "  " + qlrt_partition_line(partition) + "\n";
    return lines;
}
