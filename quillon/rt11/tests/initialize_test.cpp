// Initializing a volume: the blocks written, the directory they make, and
// what stays untouched.
#include <gtest/gtest.h>

#include <array>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_initialize.h"
#include "quillon/rt11/rt_lines.h"
#include "rt11/tests/reference_volumes.h"
#include "quillon/rt11/tests/writers_fixture.h"

namespace {

class InitializeTest : public WritersTest {
protected:
    // An image of `blocks` blocks, every byte 0xA5, as the work disk.
    void blank_image(uint32_t blocks)
    {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(blocks) * 512, 0xA5);
        write_raw(bytes);
        ASSERT_EQ(use_image_file(image()), 0);
        ASSERT_EQ(work_disk.volume_blocks, blocks);
    }

    void write_raw(const std::vector<uint8_t>& bytes)
    {
        std::FILE* out = std::fopen(image().c_str(), "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
        std::fclose(out);
    }
};

TEST_F(InitializeTest, DirectoryFollowsTheVolumesSize)
{
    struct Case {
        uint32_t blocks;
        uint16_t segments;
        uint16_t first_data;
        const char* listing;
    };
    const Case cases[] = {
        {8, 1, 8, "- 0@8\n"},
        {9, 1, 8, "- 1@8\n"},
        {511, 1, 8, "- 503@8\n"},
        {512, 2, 10, "- 502@10\n"},
        {800, 2, 10, "- 790@10\n"},
        {2000, 4, 14, "- 1986@14\n"},
        {10209, 20, 46, "- 10163@46\n"},
        {10241, 21, 48, "- 10193@48\n"},
        {15360, 31, 68, "- 15292@68\n"},
        {65535, 31, 68, "- 65467@68\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks);
        blank_image(c.blocks);
        ASSERT_EQ(rt_initialize(), 0);
        const VolumeCheck check = checked();
        EXPECT_EQ(check.segments_allotted, c.segments);
        EXPECT_EQ(check.first_data_block, c.first_data);
        EXPECT_EQ(volume_listing(check), c.listing);

        // The program's own loader takes it: one free line, nothing used.
        ASSERT_EQ(rt_build_lines(), 1);
        EXPECT_EQ(rt_panel.free_blocks, static_cast<int32_t>(c.blocks - c.first_data));
        disk_close_image();
    }
}

// An image the size of a device whose last blocks the system keeps for
// itself gets a volume that ends where the system's does, so no file is
// ever placed where the system cannot read it; the free figure counts the
// directory's empty area, not the image.
TEST_F(InitializeTest, ImageOfAKnownDeviceGetsTheSystemsVolumeSize)
{
    struct Case {
        uint32_t image_blocks;
        uint32_t volume_blocks;
    };
    const Case cases[] = {
        {4800, 4800},    // RK05: the system's volume exactly
        {4872, 4800},    // RK05: the whole cartridge
        {10000, 10000},  // smaller than an RL01's volume: all of it
        {10225, 10210},  // the reference RL01 image's own length
        {10240, 10210},  // RL01
        {10241, 10241},  // larger than an RL01: no known device
        {20480, 20450},  // RL02
        {800, 800},      // RX50: every block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image_blocks);
        blank_image(c.image_blocks);
        ASSERT_EQ(rt_initialize(), 0);
        const VolumeCheck check = checked();
        ASSERT_EQ(check.entries.size(), 1u);
        EXPECT_EQ(check.entries[0].start + check.entries[0].length, c.volume_blocks);
        ASSERT_GE(rt_build_lines(), 1);
        EXPECT_EQ(rt_panel.free_blocks, static_cast<int32_t>(c.volume_blocks - check.first_data_block));
        disk_close_image();
    }
}

// Inside a logical disk the volume is its file, whatever its size.
TEST_F(InitializeTest, LogicalDiskKeepsItsFilesSize)
{
    blank_image(10300);
    work_disk.base_block = 50;
    work_disk.volume_blocks = 10240;
    ASSERT_EQ(rt_initialize(), 0);
    const VolumeCheck inner = check_volume(image_blocks(read_image(image()), 50, 10240), 10240);
    EXPECT_EQ(inner.problem, "");
    ASSERT_EQ(inner.entries.size(), 1u);
    EXPECT_EQ(inner.entries[0].start + inner.entries[0].length, 10240u);
}

TEST_F(InitializeTest, WritesBootHomeAndFirstSegmentOnly)
{
    blank_image(800);
    ASSERT_EQ(rt_initialize(), 0);
    const std::vector<uint8_t> after = read_image(image());

    EXPECT_EQ(image_blocks(after, 0, 1), std::vector<uint8_t>(512, 0));
    const std::vector<uint8_t> home = image_blocks(after, 1, 1);
    EXPECT_EQ(std::string(home.begin() + 472, home.begin() + 484), "RT11A       ");
    EXPECT_EQ(std::string(home.begin() + 496, home.begin() + 508), "DECRT11A    ");
    EXPECT_EQ(home, image_blocks(reference_volume("rx50_ref.dsk"), 1, 1));
    // Reserved blocks, segment 2 and the data keep what they held.
    EXPECT_EQ(image_blocks(after, 2, 4), std::vector<uint8_t>(4 * 512, 0xA5));
    EXPECT_EQ(image_blocks(after, 8, 792), std::vector<uint8_t>(792 * 512, 0xA5));

    // The home block is the same for every volume.
    blank_image(2000);
    ASSERT_EQ(rt_initialize(), 0);
    EXPECT_EQ(image_blocks(read_image(image()), 1, 1), home);
}

TEST_F(InitializeTest, LogicalDiskIsInitializedInsideItsFile)
{
    blank_image(400);
    // A volume of 100 blocks stored from block 200 on, as mounting sets it.
    work_disk.base_block = 200;
    work_disk.volume_blocks = 100;
    ASSERT_EQ(rt_initialize(), 0);

    const std::vector<uint8_t> after = read_image(image());
    EXPECT_EQ(image_blocks(after, 0, 200), std::vector<uint8_t>(200 * 512, 0xA5));
    EXPECT_EQ(image_blocks(after, 300, 100), std::vector<uint8_t>(100 * 512, 0xA5));
    const VolumeCheck inner = check_volume(image_blocks(after, 200, 100), 100);
    EXPECT_EQ(inner.problem, "");
    EXPECT_EQ(volume_listing(inner), "- 92@8\n");
}

TEST_F(InitializeTest, VolumeTooSmallIsRefusedUnwritten)
{
    blank_image(20);
    work_disk.volume_blocks = 7;
    EXPECT_EQ(rt_initialize(), -1);
    EXPECT_EQ(read_image(image()), std::vector<uint8_t>(20 * 512, 0xA5));
}

TEST_F(InitializeTest, WriteFailureIsReported)
{
    blank_image(100);
    fail_blocks_from(1);
    EXPECT_EQ(rt_initialize(), -1);
    EXPECT_EQ(error_code, kErrRtWrite);
}

}  // namespace
