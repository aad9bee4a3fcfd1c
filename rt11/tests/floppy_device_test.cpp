// Floppies as block devices, through the machine's diskette service on a
// physical-order image whose every sector names its own place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/diskette.h"
#include "rt11/floppy_device.h"
#include "rt11/tests/image_files.h"
#include "tests/support/scratch_dir.h"

namespace {

// The machine's service with a count of the requests it was given, and a
// number of requests that fail first with "media changed", as the first
// requests after a diskette change do.
struct CountedService {
    // calls counts every request, including those answered with media changed. changed_reports
    // counts down, and each of those requests fails before the real service is asked.
    int calls = 0;
    int changed_reports = 0;
};

RtSectorService counted(const std::shared_ptr<CountedService>& counter)
{
    // The counter is shared, so a test can reset it after the device exists.
    return [counter](int function, int drive, int head, int cylinder, int sector, int count, uint8_t* buffer) {
        ++counter->calls;
        if (counter->changed_reports > 0) {
            --counter->changed_reports;
            return platform::kDisketteMediaChanged;
        }
        return platform::diskette_service(function, drive, head, cylinder, sector, count, buffer);
    };
}

// Each test gets its own scratch directory. TearDown closes every diskette and clears drive A's
// mapping so the next test opens its image anew.
class FloppyDeviceTest : public ::testing::Test {
protected:
    // Maps drive A: to a marked image of the geometry and opens it as a
    // device of that geometry and layout.
    RtBlockDevice insert(int tracks, int heads, int sectors, uint8_t layout)
    {
        insert_marked_floppy(image(), tracks, heads, sectors);
        RtFloppySetup setup;
        setup.drive = 0;
        setup.geometry = FloppyGeometry{tracks, heads, sectors, layout};
        setup.service = counted(service);
        setup.write_protected = platform::diskette_write_protected;
        return rt_floppy_device(setup);
    }

    void TearDown() override
    {
        platform::diskette_close_all();
        unsetenv("QUILLON_FDA");
    }

    std::filesystem::path image() const { return dir.path / "floppy.img"; }

    ScratchDir dir;
    // Every device made by insert() reports to this one counter.
    std::shared_ptr<CountedService> service = std::make_shared<CountedService>();
};

TEST_F(FloppyDeviceTest, BlocksAreReadFromTheirPhysicalSectorsInBothLayouts)
{
    for (const FloppyPlace& c : floppy_places()) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << " layout " << int(c.layout));
        // A fresh 80×2×10 image for each place checked.
        const RtBlockDevice device = insert(80, 2, 10, c.layout);
        std::vector<uint8_t> block(512);
        RtError error;
        ASSERT_EQ(rt_device_read(device, c.block, 1, block, error), 0) << error.status;
        // The message prints the mark actually found in the block's first three bytes.
        EXPECT_TRUE(holds_mark(block.data(), c.cylinder, c.head, c.sector))
            << "read c" << int(block[0]) << " h" << int(block[1]) << " s" << int(block[2]);
    }
}

TEST_F(FloppyDeviceTest, SizeAndNameComeFromTheGeometry)
{
    // 80 tracks × 1 head × 10 sectors = 800 blocks; drive 0 is named A:.
    const RtBlockDevice device = insert(80, 1, 10, kFloppyInterleaved);
    EXPECT_EQ(device.name, "A:");
    EXPECT_EQ(device.blocks, 800u);
    EXPECT_EQ(device.limit, 800u);
    EXPECT_FALSE(device.read_only);
    EXPECT_FALSE(device.lock) << "a floppy has no lock to take";

    RtFloppySetup drive_b;
    drive_b.drive = 1;
    // Zero tracks: 0 × 2 × 10 = 0 blocks.
    drive_b.geometry = FloppyGeometry{0, 2, 10, kFloppySequential};
    drive_b.service = counted(service);
    const RtBlockDevice none = rt_floppy_device(drive_b);
    EXPECT_EQ(none.name, "B:");
    EXPECT_EQ(none.blocks, 0u) << "a geometry without tracks has no block";
}

TEST_F(FloppyDeviceTest, WritesGoToThePhysicalSectorAndLeaveTheCallersData)
{
    const RtBlockDevice device = insert(80, 2, 10, kFloppyInterleaved);
    const std::vector<uint8_t> data(2 * 512, 0xA5);
    RtError error;
    ASSERT_EQ(rt_device_write(device, 20, 2, data, error), 0);
    // The caller's buffer is unchanged after the write.
    EXPECT_EQ(data, std::vector<uint8_t>(2 * 512, 0xA5));
    const std::vector<uint8_t> bytes = read_whole_file(image());
    // Block 20: physical cylinder 2, head 0, sector 3; block 21: sector 5.
    const std::size_t c2 = 2 * 2 * 10 * 512;
    EXPECT_EQ(bytes[c2 + 2 * 512], 0xA5);
    EXPECT_EQ(bytes[c2 + 4 * 512 + 511], 0xA5);
    EXPECT_TRUE(holds_mark(bytes.data() + c2 + 3 * 512, 2, 0, 4));  // sector 4 untouched
}

TEST_F(FloppyDeviceTest, EachBlockIsAskedUpToThreeTimes)
{
    // With three or more media-changed reports, all three attempts fail and calls stop at 3.
    const struct {
        int changed_reports;  // failed attempts before the medium answers
        int result;
        int calls;
    } cases[] = {
        {0, 0, 1},
        {1, 0, 2},
        {2, 0, 3},
        {3, -1, 3},
        {5, -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed_reports);
        const RtBlockDevice device = insert(80, 2, 10, kFloppySequential);
        service->calls = 0;
        service->changed_reports = c.changed_reports;
        std::vector<uint8_t> block(512, 0xEE);
        RtError error;
        // Sequential, 10 sectors, 2 heads: 21 = 2 × 10 + 1, so track 2 (cylinder 1, head 0) and
        // sector index 1, which is sector 2.
        EXPECT_EQ(rt_device_read(device, 21, 1, block, error), c.result);
        EXPECT_EQ(service->calls, c.calls);
        if (c.result == 0) {
            EXPECT_TRUE(holds_mark(block.data(), 1, 0, 2));
        } else {
            EXPECT_EQ(error.code, kRtErrRead);
            EXPECT_EQ(error.status, platform::kDisketteMediaChanged) << "the last attempt's status";
        }
    }
}

TEST_F(FloppyDeviceTest, AFailingBlockEndsTheRequest)
{
    // On a nine-sector track the interleaved layout names sector 10 for
    // block 26 (logical cylinder 1, logical sector 9); block 25 lies on
    // sector 8 and block 27 exists too.
    const RtBlockDevice device = insert(80, 2, 9, kFloppyInterleaved);
    std::vector<uint8_t> buffer(2 * 512, 0xEE);
    RtError error;
    // Sector 10 does not exist on a nine-sector track, so every attempt at block 26 fails there.
    EXPECT_EQ(rt_device_read(device, 26, 2, buffer, error), -1);
    EXPECT_EQ(error.status, platform::kDisketteSectorNotFound) << "the drive's answer, not a refusal";
    EXPECT_EQ(service->calls, kFloppyAttempts) << "block 27 is never asked for";
    // The second block of the buffer keeps its 0xEE fill.
    EXPECT_EQ(buffer[512], 0xEE);

    ASSERT_EQ(rt_device_read(device, 25, 2, buffer, error), -1);
    // The request fails at block 26, yet block 25 was already read into the buffer.
    EXPECT_TRUE(holds_mark(buffer.data(), 2, 0, 8)) << "the block before the failing one is done";
}

TEST_F(FloppyDeviceTest, BlockOutsideTheDiskFailsWithoutARequest)
{
    const RtBlockDevice device = insert(80, 2, 10, kFloppySequential);
    std::vector<uint8_t> block(512, 0xEE);
    RtError error;
    // 1600 is the first block past 80 × 2 × 10; 0xFFFFFFFF plus a count of 1 wraps a 32-bit sum to
    // 0.
    for (const uint32_t outside : {1600u, 65535u, 0xFFFFFFFFu}) {
        EXPECT_EQ(rt_device_read(device, outside, 1, block, error), -1);
        EXPECT_EQ(error.status, kRtStatusOutsideDisk);
        // Past the shared checks, the mapping refuses it too.
        EXPECT_EQ(device.read(outside, 1, block, error), -1);
        EXPECT_EQ(error.status, kRtStatusOutsideDisk);
    }
    // No request reached the service, and the buffer keeps its fill.
    EXPECT_EQ(service->calls, 0);
    EXPECT_EQ(block[0], 0xEE);
}

TEST_F(FloppyDeviceTest, WriteProtectedMediumMakesTheDeviceReadOnly)
{
    write_whole_file(image(), marked_floppy(80, 1, 10));
    // Read-only permission on the image file is what makes the medium write protected.
    std::filesystem::permissions(image(), std::filesystem::perms::owner_read);
    const std::vector<uint8_t> before = read_whole_file(image());
    // Opened again on the protected medium.
    setenv("QUILLON_FDA", (image().string() + ":80,1,10").c_str(), 1);
    platform::diskette_close_all();
    RtFloppySetup setup;
    setup.geometry = FloppyGeometry{80, 1, 10, kFloppySequential};
    setup.service = counted(service);
    setup.write_protected = platform::diskette_write_protected;
    const RtBlockDevice device = rt_floppy_device(setup);
    EXPECT_TRUE(device.read_only);
    std::vector<uint8_t> block(512);
    RtError error;
    EXPECT_EQ(rt_device_read(device, 0, 1, block, error), 0);
    // The read costs one request.
    EXPECT_EQ(service->calls, 1);
    EXPECT_EQ(rt_device_write(device, 0, 1, block, error), -1);
    EXPECT_EQ(error.status, kRtStatusWriteProtected);
    EXPECT_EQ(service->calls, 1) << "refused before the drive is asked";

    // Without the question the device is writable, and the drive itself
    // answers that the medium is protected.
    setup.write_protected = nullptr;
    const RtBlockDevice unasked = rt_floppy_device(setup);
    EXPECT_FALSE(unasked.read_only);
    EXPECT_EQ(rt_device_write(unasked, 0, 1, block, error), -1);
    EXPECT_EQ(error.status, platform::kDisketteWriteProtected);
    // One request from the read, then every attempt of the write, each refused by the drive.
    EXPECT_EQ(service->calls, 1 + kFloppyAttempts);
    // The image bytes are unchanged.
    EXPECT_EQ(read_whole_file(image()), before);
}

TEST_F(FloppyDeviceTest, MissingMediumFailsAfterItsAttempts)
{
    // Drive B is mapped to a file that does not exist.
    setenv("QUILLON_FDB", (dir.path / "absent.img").string().c_str(), 1);
    platform::diskette_close_all();
    RtFloppySetup setup;
    setup.drive = 1;
    setup.service = counted(service);
    setup.write_protected = platform::diskette_write_protected;
    const RtBlockDevice device = rt_floppy_device(setup);
    EXPECT_FALSE(device.read_only) << "no medium is no write protection";
    std::vector<uint8_t> block(512);
    RtError error;
    EXPECT_EQ(rt_device_read(device, 0, 1, block, error), -1);
    // The timeout comes back only after all attempts have been made.
    EXPECT_EQ(error.status, platform::kDisketteTimeout);
    EXPECT_EQ(service->calls, kFloppyAttempts);
    // Cleared here, because TearDown only clears drive A's variable.
    unsetenv("QUILLON_FDB");
}

}  // namespace
