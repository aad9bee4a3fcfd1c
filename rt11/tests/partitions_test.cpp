// Disks of several RT-11 partitions: bounds, a three-partition image with
// its own files in each, the partitions' names, and one without a
// directory.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "rt11/image_device.h"
#include "rt11/partitions.h"
#include "rt11/rt11_format.h"
#include "rt11/tests/failing_device.h"
#include "rt11/tests/test_volumes.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Partitions start at multiples of 65536 blocks and hold at most 65535. The count is the number of
// 65536-block stretches the disk reaches into, a full stretch counting once. For example, 2 *
// 65536 + 3000 blocks put partition 2 at 131072 with 3000 blocks. A number past the count keeps
// its number but gets first and blocks of 0.
TEST(Partitions, BoundsFollowTheDisksSize)
{
    const struct {
        uint32_t disk;
        uint32_t count;
        uint32_t number;
        uint32_t first;
        uint32_t blocks;
    } cases[] = {
        {65535, 1, 0, 0, 65535},
        {65536, 1, 0, 0, 65535},            // the block after a full partition belongs to nobody
        {65537, 2, 1, 65536, 1},
        {2 * 65536 + 3000, 3, 1, 65536, 65535},
        {2 * 65536 + 3000, 3, 2, 131072, 3000},
        {2 * 65536 + 3000, 3, 3, 0, 0},     // no such partition
        {0xFFFFFFFFu, 65536, 65535, 0xFFFF0000u, 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disk << " #" << c.number);
        EXPECT_EQ(rt_partition_count(c.disk), c.count);
        const RtPartition partition = rt_partition_bounds(c.disk, c.number);
        EXPECT_EQ(partition.number, c.number);
        EXPECT_EQ(partition.first, c.first);
        EXPECT_EQ(partition.blocks, c.blocks);
    }
}

// A volume id written into a partition's home block.
void name_volume(const RtBlockDevice& device, const std::string& id)
{
    // The home block is encoded from defaults with only the id replaced, blank-padded to the
    // field's length and cut if longer. It is written to block 1 of the device given, which for a
    // partition device counts from the partition's start.
    RtHomeBlock home;
    for (std::size_t i = 0; i < home.volume_id.size(); ++i)
        home.volume_id[i] = i < id.size() ? id[i] : ' ';
    std::array<uint8_t, 512> block{};
    rt_home_block_encode(home, block);
    RtError error;
    ASSERT_EQ(rt_device_write(device, 1, 1, block, error), 0);
}

TEST(Partitions, ThreePartitionsEachWithItsOwnFiles)
{
    ScratchDir dir;
    const fs::path path = dir.path / "big.dsk";
    constexpr uint32_t kBlocks = 2 * 65536 + 3000;
    { std::ofstream(path).close(); }
    fs::resize_file(path, static_cast<uintmax_t>(kBlocks) * 512);  // sparse

    RtBlockDevice disk;
    RtError error;
    ASSERT_EQ(rt_open_image_device(path.string(), disk, error, nullptr, RtImageReach::whole_file), 0);
    ASSERT_EQ(disk.blocks, kBlocks);

    const char* const ids[] = {"SYSTEM", "WORK", "SCRATCH"};
    std::vector<std::vector<TestFile>> files(3);
    for (uint32_t n = 0; n < 3; ++n) {
        const RtPartition bounds = rt_partition_bounds(kBlocks, n);
        const RtBlockDevice partition = rt_partition_device(disk, bounds);
        // Each partition gets a file whose name and length (600 + n * 512 bytes, ending inside a
        // block) differ, plus a COMMON.DAT named alike in all three but with different bytes. A
        // listing read from the wrong partition would then not match.
        files[n] = {{"PART" + std::to_string(n) + ".TXT", patterned_bytes(600 + n * 512, static_cast<uint8_t>(n))},
                    {"COMMON.DAT", patterned_bytes(2 * 512, static_cast<uint8_t>(10 + n))}};
        write_test_volume(partition, bounds.blocks, files[n]);
        name_volume(partition, ids[n]);
    }

    // Opened afresh, as a program finds it.
    RtBlockDevice reopened;
    ASSERT_EQ(rt_open_image_device(path.string(), reopened, error, nullptr, RtImageReach::whole_file), 0);
    // The partitions are found from the reopened disk's size, and each id is read from its home
    // block. The expected ids carry no padding, so trailing blanks are dropped.
    const std::vector<RtPartition> partitions = rt_list_partitions(reopened);
    ASSERT_EQ(partitions.size(), 3u);
    for (uint32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const RtPartition& partition = partitions[n];
        EXPECT_EQ(partition.number, n);
        EXPECT_EQ(partition.first, n * 65536);
        EXPECT_EQ(partition.blocks, n < 2 ? 65535u : 3000u);
        EXPECT_TRUE(partition.has_directory);
        EXPECT_EQ(partition.volume_id, ids[n]);
        EXPECT_EQ(volume_files(rt_partition_device(reopened, partition), partition.blocks), expected_files(files[n]));
    }

    // The volumes lie where the partitions start: partition 1's home block
    // is the disk's block 65537.
    std::vector<uint8_t> block(512);
    // 65537 is partition 1's first block, 65536, plus the home block's 1.
    ASSERT_EQ(rt_device_read(reopened, 65537, 1, block, error), 0);
    EXPECT_EQ(std::string(block.begin() + kHomeVolumeId, block.begin() + kHomeVolumeId + 4), "WORK");
}

TEST(Partitions, APartitionWithoutADirectorySaysSo)
{
    // A disk of two partitions on memory: the first initialized, the
    // second (200 blocks) never written, then one with a spoiled directory.
    const auto bytes = std::make_shared<std::vector<uint8_t>>((65536 + 200) * std::size_t{512}, 0);
    const RtBlockDevice disk = memory_device(bytes);
    // Only partition 0 gets a volume. Partition 1 stays all zeros, so it reports no directory and
    // an empty id, while partition 0 shows the default id.
    write_test_volume(rt_partition_device(disk, rt_partition_bounds(disk.blocks, 0)), 65535, {});
    std::vector<RtPartition> partitions = rt_list_partitions(disk);
    ASSERT_EQ(partitions.size(), 2u);
    EXPECT_TRUE(partitions[0].has_directory);
    EXPECT_EQ(partitions[0].volume_id, "RT11A");
    EXPECT_FALSE(partitions[1].has_directory);
    EXPECT_TRUE(partitions[1].volume_id.empty());
    EXPECT_EQ(partitions[1].blocks, 200u);

    write_test_volume(rt_partition_device(disk, partitions[1]), 200, {});
    (*bytes)[(65536 + 6) * std::size_t{512}] = 40;  // segments allotted: more than a directory can have
    partitions = rt_list_partitions(disk);
    EXPECT_FALSE(partitions[1].has_directory);
}

TEST(Partitions, APartitionIsFenced)
{
    // The 20 blocks past 65536 form a second partition. Each partition device refuses blocks
    // outside its bounds, so the first one's block 65535, the unused block between partitions, is
    // refused and left zero. The second partition takes its block 19 but not block 20.
    const auto bytes = std::make_shared<std::vector<uint8_t>>((65536 + 20) * std::size_t{512}, 0);
    const RtBlockDevice disk = memory_device(bytes);
    const RtBlockDevice first = rt_partition_device(disk, rt_partition_bounds(disk.blocks, 0));
    const RtBlockDevice second = rt_partition_device(disk, rt_partition_bounds(disk.blocks, 1));
    const std::vector<uint8_t> block(512, 0x61);
    RtError error;
    EXPECT_EQ(rt_device_write(first, 65535, 1, block, error), -1);
    EXPECT_EQ(error.status, kRtStatusOutsideDisk);
    EXPECT_EQ((*bytes)[65535 * std::size_t{512}], 0);
    ASSERT_EQ(rt_device_write(second, 19, 1, block, error), 0);
    EXPECT_EQ((*bytes)[(65536 + 19) * std::size_t{512}], 0x61);
    EXPECT_EQ(rt_device_write(second, 20, 1, block, error), -1);
}

}  // namespace
