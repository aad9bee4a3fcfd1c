// RX01 and RX02 images in physical order as volumes: images written out by
// the tests' own placement are listed and read through the device, and
// what the device writes is found by that placement again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "rt11/rx_physical_device.h"
#include "rt11/tests/container_builders.h"
#include "rt11/tests/failing_device.h"
#include "rt11/tests/image_files.h"
#include "rt11/tests/memory_bytes.h"
#include "rt11/tests/test_volumes.h"
#include "tests/support/scratch_dir.h"

namespace {

// Three files, built once and shared by every test: 700 bytes spans two blocks with a partial last
// one, 5 * 512 fills five blocks exactly, and 100 bytes is less than one block.
const std::vector<TestFile>& some_files()
{
    static const std::vector<TestFile> files = {
        {"HELLO.MAC", patterned_bytes(700, 1)},
        {"DATA.BIN", patterned_bytes(5 * 512, 2)},
        {"NOTES.TXT", patterned_bytes(100, 3)},
    };
    return files;
}

// Both floppy kinds, so each loop below runs once per kind with that kind's sector size and block
// count.
const RxKind* const kKinds[] = {&kRx01, &kRx02};

TEST(RxPhysicalDevice, ListsAndReadsAnImageInPhysicalOrder)
{
    ScratchDir dir;
    for (const RxKind* kind : kKinds) {
        SCOPED_TRACE(kind->name);
        // The engine builds the logical volume, then the tests' own placement scatters it into
        // physical sector order, so the device has to undo the interleave and skew to read it.
        const std::vector<uint8_t> volume = engine_volume(kind->volume_blocks, some_files());
        const std::filesystem::path path = dir.path / "floppy.dsk";
        write_whole_file(path, rx_physical_image(volume, kind->sector_bytes));

        RtBlockDevice device;
        RtError error;
        ASSERT_EQ(rt_open_rx_physical_device(path.string(), *kind, device, error), 0) << rt_error_text(error);
        // Both the size and the limit are the volume's block count, not anything taken from the
        // image file's length.
        EXPECT_EQ(device.blocks, kind->volume_blocks);
        EXPECT_EQ(device.limit, kind->volume_blocks);
        EXPECT_EQ(device.name, path.string());
        EXPECT_EQ(volume_files(device, kind->volume_blocks), expected_files(some_files()));

        // Every block, the last track's included (on an RX01 its last
        // sectors lie in the file's half block).
        std::vector<uint8_t> all(volume.size());
        // Reading every block in one request and comparing the result with the logical volume
        // checks the placement of every sector at once.
        ASSERT_EQ(rt_device_read(device, 0, kind->volume_blocks, all, error), 0);
        EXPECT_EQ(all, volume);
    }
}

TEST(RxPhysicalDevice, WritesLandInPlaceAndNothingElseChanges)
{
    ScratchDir dir;
    for (const RxKind* kind : kKinds) {
        SCOPED_TRACE(kind->name);
        const std::filesystem::path path = dir.path / "floppy.dsk";
        const std::vector<uint8_t> before = rx_physical_image(engine_volume(kind->volume_blocks, some_files()),
                                                              kind->sector_bytes);
        write_whole_file(path, before);

        RtBlockDevice device;
        RtError error;
        ASSERT_EQ(rt_open_rx_physical_device(path.string(), *kind, device, error), 0);
        const TestFile added{"MORE.DAT", patterned_bytes(9 * 512 + 3, 4)};
        // A file of 9 blocks plus 3 bytes takes ten data blocks, written through the device
        // together with the directory.
        ASSERT_EQ(add_test_file(device, kind->volume_blocks, added, error), 1) << rt_error_text(error);
        // The last block: on an RX01 its sectors include the file's last 256 bytes.
        const std::vector<uint8_t> last(512, 0x3C);
        ASSERT_EQ(rt_device_write(device, kind->volume_blocks - 1, 1, last, error), 0);

        const std::vector<uint8_t> after = read_whole_file(path);
        ASSERT_EQ(after.size(), kind->image_bytes);
        // Track 0 is not the volume's and stays as it was.
        const std::size_t track0 = 26 * kind->sector_bytes;
        // Track 0 is the first 26 sectors of the image, at the kind's sector size, and it must
        // match the original byte for byte.
        EXPECT_TRUE(std::equal(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(track0), before.begin()));

        // The placement helper gathers the image back into logical order, independently of the
        // device's own mapping.
        const auto volume = std::make_shared<std::vector<uint8_t>>(rx_volume_of(after, kind->sector_bytes));
        EXPECT_TRUE(std::equal(last.begin(), last.end(), volume->end() - 512));
        std::vector<TestFile> files = some_files();
        files.push_back(added);
        // The listing must now match the three original files plus the added one.
        EXPECT_EQ(volume_files(memory_device(volume), kind->volume_blocks), expected_files(files));
    }
}

TEST(RxPhysicalDevice, AShortImageReadsZerosAndGrowsWhenWritten)
{
    // Only 40 RX01 sectors of 128 bytes, far short of a full image, all filled with 0x11.
    const auto bytes = std::make_shared<std::vector<uint8_t>>(40 * 128, 0x11);
    const RtBlockDevice device = rt_rx_physical_device(memory_byte_image(bytes), kRx01);
    // Logical sectors 0..3 lie on track 1 at 26, 28, 30, 32: inside the 40 sectors.
    std::vector<uint8_t> block(512, 0xEE);
    RtError error;
    ASSERT_EQ(rt_device_read(device, 0, 1, block, error), 0);
    // Block 0 is made of logical sectors 0 to 3, all within the 40 sectors present, so it reads
    // the fill bytes.
    EXPECT_EQ(block, std::vector<uint8_t>(512, 0x11));
    // Block 493 lies on track 76, far past the end.
    ASSERT_EQ(rt_device_read(device, 493, 1, block, error), 0);
    // Sectors past the image's end read as zeros rather than failing.
    EXPECT_EQ(block, std::vector<uint8_t>(512, 0));

    const std::vector<uint8_t> data(512, 0x77);
    ASSERT_EQ(rt_device_write(device, 493, 1, data, error), 0);
    // Writing there extends the byte vector, and reading the block back returns the written data.
    EXPECT_GT(bytes->size(), 40u * 128);
    ASSERT_EQ(rt_device_read(device, 493, 1, block, error), 0);
    EXPECT_EQ(block, data);
}

TEST(RxPhysicalDevice, ARequestPastTheVolumeIsRefused)
{
    const auto bytes = std::make_shared<std::vector<uint8_t>>(kRx02.image_bytes, 0);
    const RtBlockDevice device = rt_rx_physical_device(memory_byte_image(bytes), kRx02);
    std::vector<uint8_t> block(2 * 512);
    RtError error;
    // Blocks 987 and 988 are asked for, but an RX02 volume has only blocks 0 to 987. The whole
    // write is refused with the outside-disk status, and the image keeps its size.
    EXPECT_EQ(rt_device_write(device, 987, 2, block, error), -1);
    EXPECT_EQ(error.status, kRtStatusOutsideDisk);
    EXPECT_EQ(bytes->size(), kRx02.image_bytes);
}

TEST(RxPhysicalDevice, AReadOnlyImageRefusesWrites)
{
    ScratchDir dir;
    const std::filesystem::path path = dir.path / "floppy.dsk";
    const std::vector<uint8_t> image = rx_physical_image(engine_volume(494, some_files()), 128);
    write_whole_file(path, image);
    // A file without write permission still opens, marked read-only, and can still be listed.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

    RtBlockDevice device;
    RtError error;
    ASSERT_EQ(rt_open_rx_physical_device(path.string(), kRx01, device, error), 0);
    EXPECT_TRUE(device.read_only);
    EXPECT_EQ(volume_files(device, 494), expected_files(some_files()));
    const std::vector<uint8_t> block(512, 0x55);
    // The write is refused with the write-protected status, and the file on disk is left byte for
    // byte the same.
    EXPECT_EQ(rt_device_write(device, 20, 1, block, error), -1);
    EXPECT_EQ(error.status, kRtStatusWriteProtected);
    EXPECT_EQ(read_whole_file(path), image);
}

// The image's sync is the device's: a file opened from disk has one that
// succeeds, and a sync's failure comes back as a write's.
TEST(RxPhysicalDevice, SyncIsTheImages)
{
    ScratchDir dir;
    const std::filesystem::path path = dir.path / "floppy.dsk";
    write_whole_file(path, rx_physical_image(engine_volume(494, some_files()), 128));
    RtBlockDevice device;
    RtError error;
    ASSERT_EQ(rt_open_rx_physical_device(path.string(), kRx01, device, error), 0);
    // A device opened from a file carries a sync function, and calling it succeeds.
    ASSERT_TRUE(device.sync);
    EXPECT_EQ(rt_device_sync(device, error), 0);

    RtByteImage image = memory_byte_image(std::make_shared<std::vector<uint8_t>>(kRx01.image_bytes, 0));
    auto syncs = std::make_shared<int>(0);
    // A counting sync that succeeds on its first call only. The device passes each sync through,
    // so the second call fails with a write error and the count reaches 2.
    image.sync = [syncs](RtError&) { return ++*syncs == 1 ? 0 : -1; };
    const RtBlockDevice memory = rt_rx_physical_device(image, kRx01);
    EXPECT_EQ(rt_device_sync(memory, error), 0);
    EXPECT_EQ(rt_device_sync(memory, error), -1);
    EXPECT_EQ(error.code, kRtErrWrite);
    EXPECT_EQ(*syncs, 2);
}

}  // namespace
