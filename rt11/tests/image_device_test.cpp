// Image files as block devices: size and limit, short images, the footer,
// the largest volume, read-only files, the lock, and the open file owned
// by the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/file_lock.h"
#include "rt11/image_blocks.h"
#include "rt11/image_device.h"
#include "rt11/tests/image_files.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own scratch directory. path() names a file inside it and defaults to
// image.dsk.
class ImageDeviceTest : public ::testing::Test {
protected:
    fs::path path(const char* name = "image.dsk") const { return dir.path / name; }

    // Writes the bytes as an image file and opens it.
    RtBlockDevice open(const std::vector<uint8_t>& bytes, RtImageInfo* info = nullptr)
    {
        // open() writes the bytes and then opens them. A failed open is reported with EXPECT, so
        // the device is still returned and the test goes on.
        write_whole_file(path(), bytes);
        RtBlockDevice device;
        RtError error;
        EXPECT_EQ(rt_open_image_device(path().string(), device, error, info), 0) << error.sys_errno;
        return device;
    }

    ScratchDir dir;
};

// Appends a footer after the given bytes. big_endian_sum chooses the byte order of the footer's
// stored sum, and both orders must be accepted.
std::vector<uint8_t> with_footer(std::vector<uint8_t> bytes, bool big_endian_sum)
{
    const auto footer = simulator_footer(big_endian_sum);
    bytes.insert(bytes.end(), footer.begin(), footer.end());
    return bytes;
}

// Without a footer the limit stays 65535, so the disk can grow up to the largest volume. A footer
// fixes both size and limit at the number of blocks before it, which is 0 when the footer stands
// alone. A partial last block is not counted.
TEST_F(ImageDeviceTest, SizeAndLimitFollowTheFile)
{
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t blocks;
        uint32_t limit;
        bool footer;
    } cases[] = {
        {"whole blocks", numbered_blocks(10), 10, 65535, false},
        {"a partial last block does not count", [] { auto b = numbered_blocks(10); b.resize(b.size() + 100); return b; }(),
         10, 65535, false},
        {"an empty file", {}, 0, 65535, false},
        {"a footer ends the disk", with_footer(numbered_blocks(6), false), 6, 6, true},
        {"a footer with its sum high byte first", with_footer(numbered_blocks(6), true), 6, 6, true},
        {"a footer alone", with_footer({}, false), 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RtImageInfo info;
        const RtBlockDevice device = open(c.bytes, &info);
        EXPECT_EQ(device.name, path().string());
        EXPECT_EQ(device.blocks, c.blocks);
        EXPECT_EQ(device.limit, c.limit);
        EXPECT_EQ(info.footer, c.footer);
        // The info reports the open file handle that the device holds.
        EXPECT_NE(info.file, platform::kNoFile);
        EXPECT_FALSE(device.read_only);
    }
}

TEST_F(ImageDeviceTest, BlocksReadFromTheirOffsets)
{
    // numbered_blocks fills block n with the value n+1, so reading blocks 4 to 6 gives 5, 6 and 7.
    const RtBlockDevice device = open(numbered_blocks(10));
    std::vector<uint8_t> buffer(3 * 512);
    RtError error;
    ASSERT_EQ(rt_device_read(device, 4, 3, buffer, error), 0);
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(buffer[512], 6);
    EXPECT_EQ(buffer[3 * 512 - 1], 7);
}

TEST_F(ImageDeviceTest, ShortImageReadsZerosAndGrowsWhenWritten)
{
    // 4*512-100 bytes hold 3 whole blocks plus 412 bytes of the fourth.
    std::vector<uint8_t> bytes = numbered_blocks(4);
    bytes.resize(bytes.size() - 100);  // the last block is cut short
    const RtBlockDevice device = open(bytes);
    EXPECT_EQ(device.blocks, 3u);

    std::vector<uint8_t> buffer(3 * 512, 0xEE);
    RtError error;
    // Reading blocks 3 to 5 gets the 412 bytes left of block 3, then zeros for the rest of that
    // block and for the two blocks past the end. The 0xEE fill shows that every byte was set.
    ASSERT_EQ(rt_device_read(device, 3, 3, buffer, error), 0);
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(buffer[411], 4);
    for (std::size_t i = 412; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], 0) << i;

    const std::vector<uint8_t> block(512, 0x77);
    // Writing block 9 grows the file to 10 blocks. Blocks 4 to 8 read as zeros, and block 3's
    // surviving bytes are kept.
    ASSERT_EQ(rt_device_write(device, 9, 1, block, error), 0);
    const std::vector<uint8_t> after = read_whole_file(path());
    ASSERT_EQ(after.size(), 10u * 512);
    EXPECT_EQ(after[9 * 512], 0x77);
    EXPECT_EQ(after[5 * 512], 0);
    EXPECT_EQ(after[3 * 512], 4);
    // The record keeps the size it was opened with.
    EXPECT_EQ(device.blocks, 3u);
}

TEST_F(ImageDeviceTest, SyncMakesTheWritesLasting)
{
    const RtBlockDevice device = open(numbered_blocks(4));
    // Image devices must provide a sync function.
    ASSERT_TRUE(device.sync) << "an image file is written through the system's cache";
    const std::vector<uint8_t> block(512, 0x5A);
    RtError error;
    // Writing block 6 of a 4-block image grows the file to 7 blocks before the sync.
    ASSERT_EQ(rt_device_write(device, 6, 1, block, error), 0);
    EXPECT_EQ(rt_device_sync(device, error), 0) << error.sys_errno;
    const std::vector<uint8_t> after = read_whole_file(path());
    ASSERT_EQ(after.size(), 7u * 512);
    EXPECT_EQ(after[6 * 512], 0x5A);
}

TEST_F(ImageDeviceTest, FooterIsNeverReadNorWritten)
{
    for (bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian);
        const std::vector<uint8_t> bytes = with_footer(numbered_blocks(6), big_endian);
        const RtBlockDevice device = open(bytes);
        std::vector<uint8_t> buffer(2 * 512, 0xEE);
        RtError error;
        // Block 6 is the footer: the read fails with OutsideDisk and leaves the buffer untouched.
        EXPECT_EQ(rt_device_read(device, 6, 1, buffer, error), -1);
        EXPECT_EQ(error.status, kRtStatusOutsideDisk);
        EXPECT_EQ(buffer[0], 0xEE);
        // The last block before the footer is read, the footer is not.
        EXPECT_EQ(rt_device_read(device, 5, 2, buffer, error), -1);
        EXPECT_EQ(buffer[0], 6);
        EXPECT_EQ(buffer[512], 0xEE);

        const std::vector<uint8_t> run(3 * 512, 0x55);
        // The write of blocks 4 to 6 fails as a whole with OutsideDisk, yet blocks 4 and 5 reach
        // the file. Block 7, past the footer, fails as well.
        EXPECT_EQ(rt_device_write(device, 4, 3, run, error), -1);
        EXPECT_EQ(error.code, kRtErrWrite);
        EXPECT_EQ(error.status, kRtStatusOutsideDisk);
        EXPECT_EQ(rt_device_write(device, 7, 1, run, error), -1);
        const std::vector<uint8_t> after = read_whole_file(path());
        // The file keeps its size, and the footer keeps its bytes.
        ASSERT_EQ(after.size(), bytes.size());
        EXPECT_EQ(after[4 * 512], 0x55);
        EXPECT_EQ(after[5 * 512 + 511], 0x55);
        EXPECT_TRUE(std::equal(bytes.begin() + 6 * 512, bytes.end(), after.begin() + 6 * 512));
    }
}

TEST_F(ImageDeviceTest, ImageOfMoreThan65535BlocksHoldsAFirstVolumeOfThatSize)
{
    write_whole_file(path(), numbered_blocks(2));
    // 70000 blocks is more than a volume can hold.
    fs::resize_file(path(), 70000ull * 512);  // sparse
    RtBlockDevice device;
    RtError error;
    ASSERT_EQ(rt_open_image_device(path().string(), device, error), 0);
    // With the default reach, only the first 65535 blocks form the device, as both size and limit.
    EXPECT_EQ(device.blocks, 65535u);
    EXPECT_EQ(device.limit, 65535u);
    std::vector<uint8_t> block(512, 0x42);
    ASSERT_EQ(rt_device_write(device, 65534, 1, block, error), 0);
    std::fill(block.begin(), block.end(), 0);
    ASSERT_EQ(rt_device_read(device, 65534, 1, block, error), 0);
    EXPECT_EQ(block[0], 0x42);
    // Block 65535 is refused for reading and writing, and the file does not change size.
    EXPECT_EQ(rt_device_read(device, 65535, 1, block, error), -1);
    EXPECT_EQ(error.status, kRtStatusOutsideDisk);
    EXPECT_EQ(rt_device_write(device, 65535, 1, block, error), -1);
    EXPECT_EQ(fs::file_size(path()), 70000ull * 512);
}

// Opened for its whole file, a disk larger than a volume reaches every
// block it has and no further: it never grows.
TEST_F(ImageDeviceTest, AWholeFileDeviceReachesEveryBlockAndNoMore)
{
    // With whole_file reach, size and limit are the file's whole blocks, less a footer. The last
    // block can be written, the block after it is refused, and the file never grows.
    const struct {
        const char* what;
        uint64_t bytes;
        bool footer;
        uint32_t blocks;
    } cases[] = {
        {"larger than a volume", 70000ull * 512, false, 70000},
        {"a partial last block does not count", 70000ull * 512 + 100, false, 70000},
        {"a footer ends the disk", 70001ull * 512, true, 70000},
        {"smaller than a volume", 300ull * 512, false, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_whole_file(path(), numbered_blocks(2));
        fs::resize_file(path(), c.bytes);  // sparse
        if (c.footer) {
            const auto footer = simulator_footer(false);
            std::fstream out(path(), std::ios::binary | std::ios::in | std::ios::out);
            // The footer overwrites the last 512 bytes, so 70001 blocks leave 70000 before it.
            out.seekp(static_cast<std::streamoff>(c.bytes - 512));
            out.write(reinterpret_cast<const char*>(footer.data()), 512);
        }
        RtBlockDevice device;
        RtImageInfo info;
        RtError error;
        ASSERT_EQ(rt_open_image_device(path().string(), device, error, &info, RtImageReach::whole_file), 0);
        EXPECT_EQ(info.footer, c.footer);
        EXPECT_EQ(device.blocks, c.blocks);
        EXPECT_EQ(device.limit, c.blocks);

        std::vector<uint8_t> block(512, 0x42);
        ASSERT_EQ(rt_device_write(device, c.blocks - 1, 1, block, error), 0);
        std::fill(block.begin(), block.end(), 0);
        ASSERT_EQ(rt_device_read(device, c.blocks - 1, 1, block, error), 0);
        EXPECT_EQ(block[0], 0x42);
        // Block 1 still holds its numbered value 2 from before the resize.
        ASSERT_EQ(rt_device_read(device, 1, 1, block, error), 0);
        EXPECT_EQ(block[0], 2);
        EXPECT_EQ(rt_device_read(device, c.blocks, 1, block, error), -1);
        EXPECT_EQ(error.status, kRtStatusOutsideDisk);
        EXPECT_EQ(rt_device_write(device, c.blocks, 1, block, error), -1);
        // No write past the end has grown the file.
        EXPECT_EQ(fs::file_size(path()), c.bytes);
        if (c.footer) {
            const std::vector<uint8_t> after = read_whole_file(path());
            // Writing the block just before the footer leaves the footer intact and still
            // recognised.
            EXPECT_TRUE(image_is_footer(std::span<const uint8_t>(after).last(512)));
        }
    }
}

// Nobody may write an image without a write permission bit (also a user
// the system would let write): it opens for reading only, every block
// reads, and no write reaches the file.
TEST_F(ImageDeviceTest, ImageWithoutWritePermissionIsReadOnly)
{
    const std::vector<uint8_t> bytes = numbered_blocks(20);
    write_whole_file(path(), bytes);
    // Only read bits remain, yet the open succeeds and marks the device read-only.
    fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read);
    RtBlockDevice device;
    RtError error;
    ASSERT_EQ(rt_open_image_device(path().string(), device, error), 0);
    EXPECT_TRUE(device.read_only);
    EXPECT_EQ(device.blocks, 20u);

    std::vector<uint8_t> block(512);
    ASSERT_EQ(rt_device_read(device, 19, 1, block, error), 0);
    EXPECT_EQ(block, std::vector<uint8_t>(512, 20));
    const std::vector<uint8_t> zeros(2 * 512, 0);
    // Writes through rt_device_write are refused as write-protected.
    EXPECT_EQ(rt_device_write(device, 3, 2, zeros, error), -1);
    EXPECT_EQ(error.code, kRtErrWrite);
    EXPECT_EQ(error.status, kRtStatusWriteProtected);
    // Even a call past the shared checks finds no way to write.
    EXPECT_EQ(device.write(3, 2, zeros, error), -1);
    EXPECT_EQ(read_whole_file(path()), bytes);
}

TEST_F(ImageDeviceTest, MissingFileIsNotCreated)
{
    RtBlockDevice device;
    RtError error;
    // The open fails with ENOENT and the system's text, creates no file, and leaves the record
    // without a read function.
    EXPECT_EQ(rt_open_image_device(path("none.dsk").string(), device, error), -1);
    EXPECT_EQ(error.code, kRtErrDosRead);
    EXPECT_EQ(error.sys_errno, ENOENT);
    EXPECT_EQ(rt_error_text(error), "DOS: File reading: " + std::string(std::strerror(ENOENT)));
    EXPECT_FALSE(fs::exists(path("none.dsk")));
    EXPECT_FALSE(device.read);
}

// Whether another open of the file can take its lock now.
bool lock_is_free(const fs::path& path)
{
    // A separate handle, opened for reading, tries an exclusive lock. The handle is closed before
    // the result is returned.
    const platform::FileHandle other = platform::file_open(path.string(), platform::OpenMode::read);
    const bool free = platform::file_lock_exclusive(other) == 0;
    platform::file_close(other);
    return free;
}

TEST_F(ImageDeviceTest, LockIsHeldUntilGivenBackAndBusyForAnotherOpen)
{
    const RtBlockDevice device = open(numbered_blocks(4));
    // lock must be set on an image device, and 0 means the lock was taken.
    ASSERT_TRUE(device.lock);
    ASSERT_EQ(device.lock(), 0);
    EXPECT_FALSE(lock_is_free(path()));

    // A second device on the same file is another open: busy.
    RtBlockDevice second;
    RtError error;
    ASSERT_EQ(rt_open_image_device(path().string(), second, error), 0);
    // A second device on the same file is a separate open, so its lock is refused with -1 while
    // the first device holds it.
    EXPECT_EQ(second.lock(), -1);

    // After unlock the lock is free for other opens, and the second device can take it.
    device.unlock();
    EXPECT_TRUE(lock_is_free(path()));
    EXPECT_EQ(second.lock(), 0);
    second.unlock();
}

TEST_F(ImageDeviceTest, FileIsClosedWithTheLastCopyOfTheRecord)
{
    // Copies of the record share the open file. Dropping the original still leaves the file, and
    // so the lock, held by the copy, and reads through the copy still work.
    auto device = std::make_unique<RtBlockDevice>(open(numbered_blocks(4)));
    ASSERT_EQ(device->lock(), 0);
    const RtBlockDevice copy = *device;
    device.reset();
    // The copy holds the file open, and with it the lock.
    EXPECT_FALSE(lock_is_free(path()));
    std::vector<uint8_t> block(512);
    RtError error;
    ASSERT_EQ(rt_device_read(copy, 2, 1, block, error), 0);
    EXPECT_EQ(block[0], 3);
}

TEST_F(ImageDeviceTest, ClosingTheFileGivesTheLockBack)
{
    {
        // Leaving the scope destroys the last copy, which closes the file and gives the lock back
        // without any unlock call.
        const RtBlockDevice device = open(numbered_blocks(4));
        ASSERT_EQ(device.lock(), 0);
        EXPECT_FALSE(lock_is_free(path()));
    }
    EXPECT_TRUE(lock_is_free(path()));
}

// Two volumes open at once: each device has its own file, its own size and
// its own blocks, and a write through one never shows in the other.
TEST_F(ImageDeviceTest, TwoImagesOpenSideBySide)
{
    write_whole_file(path("first.dsk"), numbered_blocks(8));
    // The second file is 5 blocks of 0xA0 and a footer: 6 blocks on disk, but 5 in the device.
    write_whole_file(path("second.dsk"), with_footer(std::vector<uint8_t>(5 * 512, 0xA0), false));
    RtBlockDevice first;
    RtBlockDevice second;
    RtError error;
    ASSERT_EQ(rt_open_image_device(path("first.dsk").string(), first, error), 0);
    ASSERT_EQ(rt_open_image_device(path("second.dsk").string(), second, error), 0);
    EXPECT_EQ(first.blocks, 8u);
    EXPECT_EQ(second.blocks, 5u);
    EXPECT_EQ(second.limit, 5u);

    // Copy block 2 of the first into block 4 of the second, and the other
    // way round.
    std::vector<uint8_t> block(512);
    // Block 2 of the first image holds 3, and block 0 of the second holds 0xA0.
    ASSERT_EQ(rt_device_read(first, 2, 1, block, error), 0);
    ASSERT_EQ(rt_device_write(second, 4, 1, block, error), 0);
    ASSERT_EQ(rt_device_read(second, 0, 1, block, error), 0);
    ASSERT_EQ(rt_device_write(first, 7, 1, block, error), 0);

    const std::vector<uint8_t> one = read_whole_file(path("first.dsk"));
    const std::vector<uint8_t> two = read_whole_file(path("second.dsk"));
    // Neither write grows a file, so the files stay at 8 and 6 blocks.
    ASSERT_EQ(one.size(), 8u * 512);
    ASSERT_EQ(two.size(), 6u * 512);
    EXPECT_EQ(two[4 * 512], 3);
    EXPECT_EQ(two[3 * 512], 0xA0);
    EXPECT_EQ(one[7 * 512], 0xA0);
    EXPECT_EQ(one[6 * 512], 7);
    // Each lock is its own.
    ASSERT_EQ(first.lock(), 0);
    EXPECT_EQ(second.lock(), 0);
    first.unlock();
    second.unlock();
}

}  // namespace
