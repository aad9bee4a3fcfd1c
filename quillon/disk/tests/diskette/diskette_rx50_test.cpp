// An RX50-style floppy (80 cylinders, one side, ten sectors) in the
// interleaved "DY/DZ" layout, read and written block by block: the block
// layer's mapping from RT-11 blocks to sectors, then the program's own
// diskette driver on the emulated controller, as on a PC/AT whose media
// state is held at 300 kbit/s with single steps.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "quillon/disk/diskette_driver.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/tests/diskette/diskette_test_fixture.h"
#include "quillon/disk/work_disk.h"

namespace {

class Rx50Interleaved : public DisketteDriverTest {
protected:
    void SetUp() override {
        DisketteDriverTest::SetUp();
        disk_.kind = 1;
        disk_.tracks = 80;
        disk_.heads = 1;
        disk_.sectors = 10;
        disk_.layout = kLayoutInterleaved;
        disk_.disk_blocks = disk_.volume_blocks = 800;
        set_media_state(1, 0x54);
        insert_settled(image_, 1, 300);
    }

    // One block through the driver, retried like the block layer does.
    uint16_t block_io(uint8_t function, uint32_t block, uint8_t* buffer, FloppyAddress& where) {
        uint16_t refused = floppy_map_block(disk_floppy_geometry(disk_), block, where);
        if (refused != 0) return refused;
        uint16_t status = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            status = diskette_call(function, 1, where.head, where.cylinder, where.sector, 1, buffer);
            if (status == 0) break;
        }
        return status;
    }

    static std::vector<uint8_t> block_data(uint32_t block) {
        std::vector<uint8_t> data(512);
        for (int i = 0; i < 512; ++i)
            data[static_cast<std::size_t>(i)] = static_cast<uint8_t>(block * 31 + i * 7 + 1);
        return data;
    }

    WorkDisk disk_;
    fdc_test::Image image_{{80, 1, 10}};
};

TEST_F(Rx50Interleaved, EveryBlockReadsFromItsOwnPhysicalSector) {
    std::set<int> seen;
    std::vector<uint8_t> buffer(512);
    for (uint32_t block = 0; block < 800; ++block) {
        FloppyAddress at{};
        ASSERT_EQ(block_io(kDisketteFnRead, block, buffer.data(), at), 0) << block;
        ASSERT_EQ(buffer, fdc_test::expected_sector(at.cylinder, 0, at.sector)) << block;
        seen.insert(at.cylinder * 10 + at.sector - 1);
    }
    EXPECT_EQ(seen.size(), 800u);  // no sector twice
    EXPECT_EQ(media_state(1), 0x54);
}

TEST_F(Rx50Interleaved, WrittenBlocksLandInPlaceAndReadBack) {
    // The first two logical cylinders and the last, which wraps to
    // physical cylinder 0.
    std::vector<uint32_t> blocks;
    for (uint32_t b = 0; b < 20; ++b) blocks.push_back(b);
    for (uint32_t b = 790; b < 800; ++b) blocks.push_back(b);
    for (uint32_t block : blocks) {
        std::vector<uint8_t> data = block_data(block);
        FloppyAddress at{};
        ASSERT_EQ(block_io(kDisketteFnWrite, block, data.data(), at), 0) << block;
        EXPECT_EQ(image_.sector(at.cylinder, 0, at.sector), data) << block;
    }
    EXPECT_EQ(image_.sector(3, 0, 1), fdc_test::expected_sector(3, 0, 1));
    for (uint32_t block : blocks) {
        std::vector<uint8_t> back(512);
        FloppyAddress at{};
        ASSERT_EQ(block_io(kDisketteFnRead, block, back.data(), at), 0) << block;
        EXPECT_EQ(back, block_data(block)) << block;
    }
}

TEST_F(Rx50Interleaved, BlockBeyondTheDiskNeverReachesTheDrive) {
    std::vector<uint8_t> buffer(512);
    FloppyAddress at{};
    EXPECT_NE(block_io(kDisketteFnRead, 800, buffer.data(), at), 0);
    EXPECT_TRUE(platform::fdc_command_log().empty());
}

}  // namespace
