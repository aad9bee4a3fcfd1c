// Block access to floppies, end to end through the diskette service on a
// physical-order image file.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "platform/diskette.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/tests/disk_test_support.h"
#include "quillon/disk/work_disk.h"

namespace {

class FloppyTest : public ::testing::Test {
protected:
    // Maps drive A: to a marked image of the geometry and makes it the work
    // disk with the same geometry and the given layout.
    void insert(int tracks, int heads, int sectors, uint16_t layout)
    {
        image = dir.path / "floppy.img";
        insert_marked_floppy(image, tracks, heads, sectors);
        work_disk = WorkDisk{};
        work_disk.kind = kDiskDriveA;
        work_disk.tracks = static_cast<int16_t>(tracks);
        work_disk.heads = static_cast<int16_t>(heads);
        work_disk.sectors = static_cast<int16_t>(sectors);
        work_disk.layout = layout;
        work_disk.disk_blocks = static_cast<uint16_t>(tracks * heads * sectors);
        work_disk.volume_blocks = work_disk.disk_blocks;
    }

    void TearDown() override
    {
        platform::diskette_close_all();
        unsetenv("QUILLON_FDA");
    }

    ScratchDir dir;
    std::filesystem::path image;
};

TEST_F(FloppyTest, BlocksAreReadFromTheirPhysicalSectors)
{
    for (const FloppyPlace& c : floppy_places()) {
        insert(80, 2, 10, c.layout);
        std::array<uint8_t, 512> block{};
        ASSERT_EQ(disk_read_blocks(c.block, 1, block), 0) << "block " << c.block << " status " << work_disk.last_status;
        EXPECT_TRUE(holds_mark(block.data(), c.cylinder, c.head, c.sector))
            << "block " << c.block << " layout " << int(c.layout) << " read c" << int(block[0]) << " h" << int(block[1])
            << " s" << int(block[2]);
        EXPECT_EQ(work_disk.last_status, 0);
    }
}

TEST_F(FloppyTest, WritesGoToThePhysicalSector)
{
    insert(80, 2, 10, kLayoutInterleaved);
    std::array<uint8_t, 1024> data{};
    data.fill(0xA5);
    ASSERT_EQ(disk_write_blocks(20, 2, data), 0);
    const std::vector<uint8_t> bytes = read_whole_file(image);
    // Block 20: physical cylinder 2, head 0, sector 3; block 21: sector 5.
    const std::size_t c2 = 2 * 2 * 10 * 512;
    EXPECT_EQ(bytes[c2 + 2 * 512], 0xA5);
    EXPECT_EQ(bytes[c2 + 4 * 512 + 511], 0xA5);
    EXPECT_TRUE(holds_mark(bytes.data() + c2 + 3 * 512, 2, 0, 4));  // sector 4 untouched
}

TEST_F(FloppyTest, BaseBlockShiftsEveryRequest)
{
    insert(80, 2, 10, kLayoutSequential);
    work_disk.base_block = 40;
    std::array<uint8_t, 512> block{};
    ASSERT_EQ(disk_read_blocks(11, 1, block), 0);
    EXPECT_TRUE(holds_mark(block.data(), 2, 1, 2));
}

TEST_F(FloppyTest, BlockAtTheDiskEndFailsWithoutARequest)
{
    insert(80, 2, 10, kLayoutSequential);
    std::array<uint8_t, 512> block{};
    block.fill(0xEE);
    EXPECT_EQ(disk_read_blocks(1600, 1, block), -1);
    EXPECT_EQ(work_disk.last_status, kStatusOutsideDisk);
    EXPECT_EQ(block[0], 0xEE);
    // A base that would carry the block past 65535 never wraps round.
    work_disk.base_block = 65000;
    EXPECT_EQ(disk_read_blocks(1000, 1, block), -1);
    EXPECT_EQ(work_disk.last_status, kStatusOutsideDisk);
}

TEST_F(FloppyTest, NineSectorInterleavedTrackHasNoSectorTen)
{
    insert(80, 2, 9, kLayoutInterleaved);
    std::array<uint8_t, 512> block{};
    // Block 26: logical cylinder 1, logical sector 9, physical sector 10.
    EXPECT_EQ(disk_read_blocks(26, 1, block), -1);
    EXPECT_NE(work_disk.last_status, 0);
    EXPECT_NE(work_disk.last_status, kStatusOutsideDisk);
    // Block 25 (physical sector 8) is there.
    ASSERT_EQ(disk_read_blocks(25, 1, block), 0);
    EXPECT_TRUE(holds_mark(block.data(), 2, 0, 8));
}

TEST_F(FloppyTest, TwoBlockReadStopsAtAFailingFirstBlock)
{
    insert(80, 2, 9, kLayoutInterleaved);
    std::array<uint8_t, 1024> buffer{};
    buffer.fill(0xEE);
    EXPECT_EQ(disk_read_blocks(26, 2, buffer), -1);
    // Block 27 exists (cylinder 1, head 1, sector 1 of row 1 is sector 3),
    // but is never read.
    for (std::size_t i = 512; i < 1024; ++i)
        ASSERT_EQ(buffer[i], 0xEE) << i;
}

TEST_F(FloppyTest, TwoBlockReadKeepsTheFirstWhenTheSecondFails)
{
    insert(80, 2, 10, kLayoutSequential);
    std::array<uint8_t, 1024> buffer{};
    EXPECT_EQ(disk_read_blocks(1599, 2, buffer), -1);
    EXPECT_TRUE(holds_mark(buffer.data(), 79, 1, 10));
    EXPECT_EQ(work_disk.last_status, kStatusOutsideDisk);
}

TEST_F(FloppyTest, MissingDriveFailsAfterItsAttempts)
{
    insert(80, 2, 10, kLayoutSequential);
    work_disk.kind = kDiskDriveB;
    setenv("QUILLON_FDB", (dir.path / "absent.img").string().c_str(), 1);
    platform::diskette_close_all();
    std::array<uint8_t, 512> block{};
    EXPECT_EQ(disk_read_blocks(0, 1, block), -1);
    EXPECT_EQ(work_disk.last_status, 0x80);
    unsetenv("QUILLON_FDB");
}

// A floppy whose image or device cannot be written is a write-protected
// diskette: the work disk says so before any write is tried.
TEST_F(FloppyTest, WriteProtectedMediumMakesTheWorkDiskReadOnly)
{
    insert(80, 1, 10, kLayoutSequential);
    EXPECT_FALSE(disk_is_read_only());
    std::filesystem::permissions(image, std::filesystem::perms::owner_read);
    platform::diskette_close_all();
    EXPECT_TRUE(disk_is_read_only());
    std::array<uint8_t, 512> block{};
    EXPECT_EQ(disk_read_blocks(0, 1, block), 0);
    EXPECT_EQ(disk_write_blocks(0, 1, block), -1);
    EXPECT_EQ(work_disk.last_status, 0x03);

    // No medium at all is no write protection: the drive's own error
    // comes when it is used.
    work_disk.kind = kDiskDriveB;
    setenv("QUILLON_FDB", (dir.path / "absent.img").string().c_str(), 1);
    platform::diskette_close_all();
    EXPECT_FALSE(disk_is_read_only());
    unsetenv("QUILLON_FDB");
}

}  // namespace
