/*
 * Builds and reads back RT-11 test images split into partitions, working through the rt11 engine.
 * write_partitioned_image makes a sparse file of the requested size and opens it as one whole-file
 * device. For each entry with a volume id, it initializes a volume on that partition's slice and
 * adds the entry's files. partition_files reopens the image the same way and lists one partition's
 * files. Both place partition n with rt_partition_bounds over the image's total block count.
 */
#include "partitioned_image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rt11/image_device.h"
#include "rt11/partitions.h"
#include "rt11/rt_initialize.h"

namespace {

RtBlockDevice whole_disk(const std::filesystem::path& path)
{
    RtBlockDevice disk;
    RtError error;
    // An open failure becomes a test failure carrying the engine's error text, and the device is
    // returned anyway.
    EXPECT_EQ(rt_open_image_device(path.string(), disk, error, nullptr, RtImageReach::whole_file), 0)
        << rt_error_text(error);
    return disk;
}

}  // namespace

void write_partitioned_image(const std::filesystem::path& path, uint32_t blocks,
                             const std::vector<TestPartition>& partitions)
{
    { std::ofstream(path).close(); }
    // The count is widened before multiplying by 512 bytes a block; kThreePartitionBlocks, 134072
    // blocks, gives 68,644,864 bytes.
    std::filesystem::resize_file(path, static_cast<uintmax_t>(blocks) * 512);  // sparse
    const RtBlockDevice disk = whole_disk(path);
    ASSERT_EQ(disk.blocks, blocks);
    for (uint32_t n = 0; n < partitions.size(); ++n) {
        const TestPartition& wanted = partitions[n];
        if (wanted.volume_id.empty())
            continue;
        const RtPartition bounds = rt_partition_bounds(blocks, n);
        // A zero-block bound is reported as the image having no partition n.
        ASSERT_NE(bounds.blocks, 0u) << "no partition " << n;
        RtVolume volume;
        volume.device = rt_partition_device(disk, bounds);
        RtInitOptions options;
        options.volume_id = wanted.volume_id;
        RtError error;
        ASSERT_EQ(rt_initialize(volume, static_cast<uint16_t>(bounds.blocks), error, options), 0)
            << rt_error_text(error);
        for (const TestFile& file : wanted.files)
            ASSERT_EQ(add_test_file(volume.device, bounds.blocks, file, error), 1) << rt_error_text(error);
    }
}

std::map<std::string, std::vector<uint8_t>> partition_files(const std::filesystem::path& path, uint32_t number)
{
    const RtBlockDevice disk = whole_disk(path);
    const RtPartition bounds = rt_partition_bounds(disk.blocks, number);
    return volume_files(rt_partition_device(disk, bounds), bounds.blocks);
}
