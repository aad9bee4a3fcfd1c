// Block access to the work disk when it is an RT-11 disk-image file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/file_lock.h"
#include "quillon/disk/tests/disk_test_support.h"
#include "quillon/disk/work_disk.h"
#include "rt11/tests/image_files.h"

namespace {

class ImageTest : public ::testing::Test {
protected:
    int open(const std::vector<uint8_t>& bytes)
    {
        write_whole_file(path(), bytes);
        work_disk = WorkDisk{};
        work_disk.kind = kDiskImage;
        return disk_open_image(path().string());
    }
    std::filesystem::path path() const { return dir.path / "image.dsk"; }
    void TearDown() override { disk_close_image(); }
    ScratchDir dir;
};

TEST_F(ImageTest, OpenMeasuresTheImage)
{
    std::vector<uint8_t> bytes = numbered_blocks(10);
    bytes.resize(bytes.size() + 100);  // a partial block does not count
    ASSERT_EQ(open(bytes), 0);
    EXPECT_EQ(work_disk.disk_blocks, 10);
    EXPECT_EQ(work_disk.volume_blocks, 10);
    EXPECT_FALSE(work_disk.image_footer);
}

TEST_F(ImageTest, MissingImageIsNotCreated)
{
    work_disk = WorkDisk{};
    EXPECT_EQ(disk_open_image((dir.path / "none.dsk").string()), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "none.dsk"));
}

TEST_F(ImageTest, BlocksReadFromTheirOffsets)
{
    ASSERT_EQ(open(numbered_blocks(10)), 0);
    std::array<uint8_t, 1024> buffer{};
    ASSERT_EQ(disk_read_blocks(3, 2, buffer), 0);
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(buffer[1023], 5);
    work_disk.base_block = 5;
    ASSERT_EQ(disk_read_blocks(1, 1, buffer), 0);
    EXPECT_EQ(buffer[0], 7);
}

TEST_F(ImageTest, ReadBeyondTheEndGivesZeros)
{
    std::vector<uint8_t> bytes = numbered_blocks(4);
    bytes.resize(bytes.size() - 100);  // the last block is cut short
    ASSERT_EQ(open(bytes), 0);
    std::array<uint8_t, 1024> buffer{};
    buffer.fill(0xEE);
    ASSERT_EQ(disk_read_blocks(3, 2, buffer), 0);
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(buffer[411], 4);
    for (std::size_t i = 412; i < 1024; ++i)
        ASSERT_EQ(buffer[i], 0) << i;
}

TEST_F(ImageTest, WriteBeyondTheEndExtendsTheImage)
{
    ASSERT_EQ(open(numbered_blocks(4)), 0);
    std::array<uint8_t, 512> block{};
    block.fill(0x77);
    ASSERT_EQ(disk_write_blocks(9, 1, block), 0);
    EXPECT_EQ(work_disk.disk_blocks, 10);
    const std::vector<uint8_t> bytes = read_whole_file(path());
    ASSERT_EQ(bytes.size(), 10u * 512);
    EXPECT_EQ(bytes[9 * 512], 0x77);
    EXPECT_EQ(bytes[5 * 512], 0);
    EXPECT_EQ(bytes[3 * 512], 4);
}

TEST_F(ImageTest, RunOfBlocksWrittenAtOnceLandsInPlaceAndExtendsTheImage)
{
    ASSERT_EQ(open(numbered_blocks(4)), 0);
    const std::vector<uint8_t> run = numbered_blocks(10);  // blocks marked 1..10
    ASSERT_EQ(disk_write_blocks(2, 10, run), 0);
    EXPECT_EQ(work_disk.disk_blocks, 12);
    const std::vector<uint8_t> bytes = read_whole_file(path());
    ASSERT_EQ(bytes.size(), 12u * 512);
    EXPECT_EQ(bytes[1 * 512], 2);  // untouched
    for (int b = 2; b < 12; ++b)
        EXPECT_EQ(bytes[static_cast<std::size_t>(b) * 512 + 511], b - 1) << b;

    std::vector<uint8_t> back(10 * 512, 0xEE);
    ASSERT_EQ(disk_read_blocks(2, 10, back), 0);
    EXPECT_EQ(back, run);
}

TEST_F(ImageTest, RunAcrossTheFooterWritesUpToItAndStops)
{
    std::vector<uint8_t> bytes = numbered_blocks(6);
    const auto tail = simulator_footer(false);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    ASSERT_EQ(open(bytes), 0);
    std::vector<uint8_t> run(3 * 512, 0x55);
    EXPECT_EQ(disk_write_blocks(4, 3, run), -1);
    const std::vector<uint8_t> after = read_whole_file(path());
    ASSERT_EQ(after.size(), 7u * 512);
    EXPECT_EQ(after[4 * 512], 0x55);
    EXPECT_EQ(after[5 * 512], 0x55);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.begin() + 6 * 512));
}

TEST_F(ImageTest, FooterEndsTheDiskAndIsNeverWritten)
{
    for (bool big_endian : {false, true}) {
        std::vector<uint8_t> bytes = numbered_blocks(6);
        const auto tail = simulator_footer(big_endian);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        ASSERT_EQ(open(bytes), 0);
        EXPECT_TRUE(work_disk.image_footer);
        EXPECT_EQ(work_disk.disk_blocks, 6);
        EXPECT_EQ(work_disk.volume_blocks, 6);

        std::array<uint8_t, 1024> buffer{};
        buffer.fill(0xEE);
        EXPECT_EQ(disk_read_blocks(6, 1, buffer), -1);
        EXPECT_EQ(buffer[0], 0xEE);
        // The last block before the footer is read, the footer is not.
        EXPECT_EQ(disk_read_blocks(5, 2, buffer), -1);
        EXPECT_EQ(buffer[0], 6);
        EXPECT_EQ(buffer[512], 0xEE);

        buffer.fill(0x11);
        EXPECT_EQ(disk_write_blocks(6, 1, buffer), -1);
        EXPECT_EQ(disk_write_blocks(7, 1, buffer), -1);
        ASSERT_EQ(disk_write_blocks(5, 1, buffer), 0);
        const std::vector<uint8_t> after = read_whole_file(path());
        ASSERT_EQ(after.size(), 7u * 512);
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.begin() + 6 * 512));
        EXPECT_EQ(after[5 * 512], 0x11);
        disk_close_image();
    }
}

TEST_F(ImageTest, ImageOfMoreThan65535BlocksHoldsAFirstVolumeOfThatSize)
{
    write_whole_file(path(), numbered_blocks(2));
    std::filesystem::resize_file(path(), 70000ull * 512);  // sparse
    work_disk = WorkDisk{};
    work_disk.kind = kDiskImage;
    ASSERT_EQ(disk_open_image(path().string()), 0);
    EXPECT_EQ(work_disk.disk_blocks, 65535);
    std::array<uint8_t, 512> block{};
    block.fill(0x42);
    ASSERT_EQ(disk_write_blocks(65534, 1, block), 0);
    EXPECT_EQ(disk_read_blocks(65534, 1, block), 0);
    EXPECT_EQ(block[0], 0x42);
    // Block 65535 and beyond lie past the largest volume, also through the
    // base: no sum wraps round to a low block.
    EXPECT_EQ(disk_read_blocks(65535, 1, block), -1);
    work_disk.base_block = 65000;
    EXPECT_EQ(disk_read_blocks(537, 1, block), -1);
    EXPECT_EQ(disk_write_blocks(1000, 1, block), -1);
    work_disk.base_block = 0;
    ASSERT_EQ(disk_read_blocks(464, 1, block), 0);
    EXPECT_EQ(block[0], 0);
}

TEST_F(ImageTest, BufferTooSmallForTheCountIsRefused)
{
    ASSERT_EQ(open(numbered_blocks(4)), 0);
    std::array<uint8_t, 600> buffer{};
    buffer.fill(0xEE);
    EXPECT_EQ(disk_read_blocks(0, 2, buffer), -1);
    EXPECT_EQ(buffer[0], 0xEE);
    EXPECT_EQ(disk_write_blocks(0, 2, buffer), -1);
}

}  // namespace

namespace {

TEST_F(ImageTest, MountedLogicalDiskIsAFence)
{
    ASSERT_EQ(open(numbered_blocks(40)), 0);
    work_disk.base_block = 10;
    work_disk.volume_blocks = 5;  // the logical disk's file is blocks 10-14
    std::array<uint8_t, 1024> buffer{};
    ASSERT_EQ(disk_read_blocks(4, 1, buffer), 0);
    EXPECT_EQ(buffer[0], 15);
    buffer.fill(0xEE);
    EXPECT_EQ(disk_read_blocks(5, 1, buffer), -1);
    EXPECT_EQ(buffer[0], 0xEE);
    // A two-block request across the fence keeps the block inside it.
    EXPECT_EQ(disk_read_blocks(4, 2, buffer), -1);
    EXPECT_EQ(buffer[0], 15);
    EXPECT_EQ(buffer[512], 0xEE);
    buffer.fill(0x99);
    EXPECT_EQ(disk_write_blocks(5, 1, buffer), -1);
    EXPECT_EQ(read_whole_file(path())[15 * 512], 16);
    // Without a logical disk the whole image is reachable.
    work_disk.base_block = 0;
    ASSERT_EQ(disk_read_blocks(30, 1, buffer), 0);
    EXPECT_EQ(buffer[0], 31);
}

}  // namespace

namespace {

// An image nobody may write, by its permission bits (also for a user the
// system would let write) or by the file system, opens for reading only:
// every block reads, no block is written, and a write reports the
// write-protected status.
TEST_F(ImageTest, ImageWithoutWritePermissionOpensReadOnly)
{
    const std::vector<uint8_t> bytes = numbered_blocks(20);
    write_whole_file(path(), bytes);
    std::filesystem::permissions(path(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    work_disk = WorkDisk{};
    work_disk.kind = kDiskImage;
    ASSERT_EQ(disk_open_image(path().string()), 0);
    EXPECT_TRUE(work_disk.read_only);
    EXPECT_TRUE(disk_is_read_only());
    EXPECT_EQ(work_disk.disk_blocks, 20);

    std::vector<uint8_t> block(512);
    ASSERT_EQ(disk_read_blocks(19, 1, block), 0);
    EXPECT_EQ(block, std::vector<uint8_t>(512, 20));
    const std::vector<uint8_t> zeros(512 * 2, 0);
    EXPECT_EQ(disk_write_blocks(3, 2, zeros), -1);
    EXPECT_EQ(work_disk.last_status, 0x03);
    EXPECT_EQ(read_whole_file(path()), bytes);

    // A writable image is opened for writing, and closing forgets the
    // read-only state.
    disk_close_image();
    EXPECT_FALSE(work_disk.read_only);
    std::filesystem::permissions(path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_EQ(disk_open_image(path().string()), 0);
    EXPECT_FALSE(work_disk.read_only);
    EXPECT_EQ(disk_write_blocks(3, 2, zeros), 0);
}

}  // namespace

namespace {

// The work disk as the engine's device: what the volume code is handed.
TEST_F(ImageTest, WorkDeviceIsTheImageFencedByAMountedLogicalDisk)
{
    ASSERT_EQ(open(numbered_blocks(40)), 0);
    RtBlockDevice whole = work_device();
    EXPECT_EQ(whole.name, path().string());
    EXPECT_EQ(whole.blocks, 40u);
    work_disk.base_block = 10;
    work_disk.volume_blocks = 5;
    const RtBlockDevice logical = work_device();
    EXPECT_EQ(logical.blocks, 5u);
    std::array<uint8_t, 512> block{};
    RtError error;
    ASSERT_EQ(rt_device_read(logical, 4, 1, block, error), 0);
    EXPECT_EQ(block[0], 15);
    EXPECT_EQ(rt_device_read(logical, 5, 1, block, error), -1);
    EXPECT_EQ(error.status, kStatusOutsideDisk);
}

TEST_F(ImageTest, WritesThroughTheWorkDeviceKeepTheDiskSize)
{
    ASSERT_EQ(open(numbered_blocks(4)), 0);
    const std::array<uint8_t, 1024> data{};
    RtError error;
    ASSERT_EQ(rt_device_write(work_device(), 7, 2, data, error), 0);
    EXPECT_EQ(work_disk.disk_blocks, 9);
    EXPECT_EQ(read_whole_file(path()).size(), 9u * 512);
}

// Whether another open of the file can take its lock now.
bool lock_is_free(const std::filesystem::path& path)
{
    const platform::FileHandle other = platform::file_open(path.string(), platform::OpenMode::read);
    const bool free = platform::file_lock_exclusive(other) == 0;
    platform::file_close(other);
    return free;
}

// The image belongs to the record: a fresh record lets it go (the file is
// closed, its lock with it), a copy held aside keeps it open.
TEST_F(ImageTest, TheImageIsClosedWithTheLastRecordThatHoldsIt)
{
    ASSERT_EQ(open(numbered_blocks(4)), 0);
    ASSERT_EQ(work_device().lock(), 0);
    {
        const WorkDisk held = work_disk;
        work_disk = WorkDisk{};
        EXPECT_FALSE(lock_is_free(path())) << "the copy held aside keeps the file";
        work_disk = held;
        std::array<uint8_t, 512> block{};
        ASSERT_EQ(disk_read_blocks(3, 1, block), 0);
        EXPECT_EQ(block[0], 4);
    }
    work_disk = WorkDisk{};
    EXPECT_TRUE(lock_is_free(path()));
}

}  // namespace
