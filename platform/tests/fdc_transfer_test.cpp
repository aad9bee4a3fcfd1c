// READ DATA, WRITE DATA and FORMAT TRACK on the emulated controller:
// sector search, data rate, double stepping, multi-track, DMA terminal
// count and overrun, write protection.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/dma_controller.h"
#include "platform/floppy_drive.h"
#include "platform/tests/fdc_port_helpers.h"
#include "platform/tests/fdc_test_media.h"

namespace {

using namespace fdc_test;

// Physical address at which memory_ is seen by DMA; dma_program puts bits 16 to 19 into the
// channel 2 page register.
constexpr uint32_t kPhysical = 0x30000;

class FdcTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        reset_machine();
        // Filling with 0xEE lets a test see where DMA stopped writing.
        memory_.assign(2048, 0xEE);
        // The buffer is registered by its pointer, so memory_ must not be resized after this.
        ASSERT_EQ(platform::dma_place_buffer(memory_.data(), 2048, kPhysical), 0);
    }
    void TearDown() override { reset_machine(); }

    // READ DATA (0xE6) or WRITE DATA (0xC5) of `bytes` through DMA into or
    // from memory_; returns the seven result bytes.
    std::vector<uint8_t> transfer(uint8_t opcode, int head, uint8_t c, uint8_t h, uint8_t r,
                                  uint8_t eot, int bytes) {
        // The low five opcode bits select the command, so 0xE6 and 0x66 are both READ DATA. DMA
        // mode 0x46 moves data into memory and 0x4A out of it, each on channel 2 in single mode.
        bool reading = (opcode & 0x1F) == 0x06;
        dma_program(reading ? 0x46 : 0x4A, kPhysical, static_cast<uint16_t>(bytes - 1));
        // The bytes are the opcode, head and drive, C, H, R, size code 2 for 512 bytes, EOT, gap
        // length 0x2A and DTL 0xFF; the results are ST0, ST1, ST2, C, H, R, N.
        EXPECT_TRUE(send({opcode, static_cast<uint8_t>(head << 2), c, h, r, 2, eot, 0x2A, 0xFF}));
        EXPECT_TRUE(wait_interrupt());
        return results();
    }

    std::vector<uint8_t> block(int at) const {
        return std::vector<uint8_t>(memory_.begin() + at, memory_.begin() + at + 512);
    }

    std::vector<uint8_t> memory_;
};

// Cylinder 7 sector 3 is read at 300 kbps; the results name sector 4 next, and memory_[512] still
// holding 0xEE shows exactly 512 bytes moved.
TEST_F(FdcTransfer, ReadsOneSectorAndNamesTheNext) {
    Image image({80, 1, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 7);
    EXPECT_EQ(transfer(0xE6, 0, 7, 0, 3, 10, 512),
              (std::vector<uint8_t>{0x00, 0, 0, 7, 0, 4, 2}));
    EXPECT_EQ(block(0), expected_sector(7, 0, 3));
    EXPECT_EQ(memory_[512], 0xEE);
    // Reaching terminal count also masks channel 2.
    EXPECT_TRUE(platform::dma_channel2().terminal_count);
    EXPECT_TRUE(platform::dma_channel2().masked);
}

// With the MT bit set and R equal to EOT, the 1024-byte count carries on to sector 1 of side 1;
// ST0 0x04 reports head 1 and the results name side 1, sector 2.
TEST_F(FdcTransfer, MultiTrackReadRunsOnToTheOtherSide) {
    Image image({80, 2, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 4);
    EXPECT_EQ(transfer(0xE6, 0, 4, 0, 10, 10, 1024),
              (std::vector<uint8_t>{0x04, 0, 0, 4, 1, 2, 2}));
    EXPECT_EQ(block(0), expected_sector(4, 0, 10));
    EXPECT_EQ(block(512), expected_sector(4, 1, 1));
}

TEST_F(FdcTransfer, LastSectorOfTrackEndsOnNextCylinder) {
    Image image({80, 2, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 4);
    // Single track (no MT bit): the controller names cylinder 5, sector 1.
    EXPECT_EQ(transfer(0x66, 1, 4, 1, 10, 10, 512),
              (std::vector<uint8_t>{0x04, 0, 0, 5, 1, 1, 2}));
}

// All four cases end with ST0 0x40. ST1 0x01 is a missing address mark, 0x04 a sector not found,
// and ST2 0x10 a wrong cylinder; ST0 0x44 also carries the head bit. The head stays on cylinder 3
// throughout, so asking for cylinder 9 finds IDs marked 3.
TEST_F(FdcTransfer, FailuresAndTheirStatusBytes) {
    struct Case {
        const char* what;
        int rate;           // the controller's data rate
        int head;
        uint8_t c, r;
        uint8_t st0, st1, st2;
    };
    const Case cases[] = {
        {"wrong data rate", 250, 0, 3, 1, 0x40, 0x01, 0x00},
        {"sector beyond the track", 300, 0, 3, 11, 0x40, 0x04, 0x00},
        {"wrong cylinder in the IDs", 300, 0, 9, 1, 0x40, 0x04, 0x10},
        {"side the medium does not have", 300, 1, 3, 1, 0x44, 0x01, 0x00},
    };
    Image image({80, 1, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Value 2 selects 250 kbps and 1 selects 300 kbps; each case sets its own rate, so the
        // loop order does not matter.
        platform::port_out(kDir, c.rate == 250 ? 2 : 1);
        std::vector<uint8_t> res = transfer(0xE6, c.head, c.c, static_cast<uint8_t>(c.head), c.r, 10, 512);
        ASSERT_EQ(res.size(), 7u);
        EXPECT_EQ(res[0], c.st0);
        EXPECT_EQ(res[1], c.st1);
        EXPECT_EQ(res[2], c.st2);
        // No data was moved, so the first byte of memory_ keeps its fill.
        EXPECT_EQ(memory_[0], 0xEE);
    }
}

TEST_F(FdcTransfer, FortyTrackMediumNeedsDoubleSteps) {
    Image image({40, 2, 9});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 10);  // physical 10 holds track 5
    EXPECT_EQ(transfer(0xE6, 0, 5, 0, 2, 9, 512)[0], 0x00);
    EXPECT_EQ(block(0), expected_sector(5, 0, 2));
    seek(0, 5);  // single stepping finds track 2's IDs under the head
    std::vector<uint8_t> res = transfer(0xE6, 0, 5, 0, 2, 9, 512);
    // The IDs found say cylinder 2, not 5, giving sector not found in ST1 and wrong cylinder in
    // ST2.
    EXPECT_EQ(res[1], 0x04);
    EXPECT_EQ(res[2], 0x10);
}

// With channel 2 masked after programming, the controller cannot move its data and ends with ST1
// 0x10, overrun.
TEST_F(FdcTransfer, MaskedChannelGivesOverrun) {
    Image image({80, 1, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 1);
    dma_program(0x46, kPhysical, 511);
    platform::port_out(0x0A, 0x06);  // mask channel 2 again
    ASSERT_TRUE(send({0xE6, 0x00, 1, 0, 1, 2, 10, 0x2A, 0xFF}));
    ASSERT_TRUE(wait_interrupt());
    std::vector<uint8_t> res = results();
    EXPECT_EQ(res[0], 0x40);
    EXPECT_EQ(res[1], 0x10);
}

// A count of 100 bytes writes those bytes and zeros for the remaining 412 of sector 6; sector 7
// unchanged shows the write stopped at terminal count.
TEST_F(FdcTransfer, WriteStoresSectorAndShortCountFillsZeros) {
    Image image({80, 1, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 20);
    for (int i = 0; i < 512; ++i) memory_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(255 - i);
    EXPECT_EQ(transfer(0xC5, 0, 20, 0, 5, 10, 512)[0], 0x00);
    EXPECT_EQ(image.sector(20, 0, 5), block(0));
    EXPECT_EQ(transfer(0xC5, 0, 20, 0, 6, 10, 100)[0], 0x00);
    std::vector<uint8_t> expected = block(0);
    std::fill(expected.begin() + 100, expected.end(), 0);
    EXPECT_EQ(image.sector(20, 0, 6), expected);
    EXPECT_EQ(image.sector(20, 0, 7), expected_sector(20, 0, 7));
}

// ST1 0x02 reports the protection; WRITE DATA and FORMAT TRACK are both refused, and the sector on
// the medium is left untouched.
TEST_F(FdcTransfer, WriteProtectedMediumRefusesWriteAndFormat) {
    Image image({80, 1, 10});
    ASSERT_EQ(image.insert(0, 300, true), 0);
    motor_on(0);
    seek(0, 2);
    std::vector<uint8_t> res = transfer(0xC5, 0, 2, 0, 1, 10, 512);
    EXPECT_EQ(res[0], 0x40);
    EXPECT_EQ(res[1], 0x02);
    // FORMAT TRACK takes four ID bytes per sector, 10 x 4 = 40 bytes, so the count is 39.
    dma_program(0x4A, kPhysical, 39);
    // FORMAT TRACK bytes: opcode, head and drive 0, size code 2, ten sectors, gap length 0x54 and
    // filler byte 0xF6.
    ASSERT_TRUE(send({0x4D, 0x00, 2, 10, 0x54, 0xF6}));
    ASSERT_TRUE(wait_interrupt());
    EXPECT_EQ(results()[1], 0x02);
    EXPECT_EQ(image.sector(2, 0, 1), expected_sector(2, 0, 1));
}

TEST_F(FdcTransfer, FormatWritesFillAndTheGivenIds) {
    Image image({80, 1, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 6);
    // Ten IDs in 2:1 interleave, cylinder 6 except sector 4 marked 9.
    const uint8_t order[10] = {1, 6, 2, 7, 3, 8, 4, 9, 5, 10};
    for (int i = 0; i < 10; ++i) {
        // Each ID is C, H, R, N; only the entry for sector 4 carries cylinder 9.
        memory_[static_cast<std::size_t>(i * 4)] = order[i] == 4 ? 9 : 6;
        memory_[static_cast<std::size_t>(i * 4 + 1)] = 0;
        memory_[static_cast<std::size_t>(i * 4 + 2)] = order[i];
        memory_[static_cast<std::size_t>(i * 4 + 3)] = 2;
    }
    dma_program(0x4A, kPhysical, 39);
    ASSERT_TRUE(send({0x4D, 0x00, 2, 10, 0x54, 0xF6}));
    ASSERT_TRUE(wait_interrupt());
    EXPECT_EQ(results()[0], 0x00);
    // Track 6 now holds filler while track 7 is unchanged.
    EXPECT_EQ(image.sector(6, 0, 1), std::vector<uint8_t>(512, 0xF6));
    EXPECT_EQ(image.sector(7, 0, 1), expected_sector(7, 0, 1));
    EXPECT_EQ(transfer(0xE6, 0, 6, 0, 5, 10, 512)[0], 0x00);
    EXPECT_EQ(block(0), std::vector<uint8_t>(512, 0xF6));
    // The ID for sector 4 now says cylinder 9, so asking for it with cylinder 6 finds no sector,
    // while asking with cylinder 9 succeeds on the same track.
    EXPECT_EQ(transfer(0xE6, 0, 6, 0, 4, 10, 512)[1], 0x04);
    EXPECT_EQ(transfer(0xE6, 0, 9, 0, 4, 10, 512)[0], 0x00);
}

TEST_F(FdcTransfer, NoMotorMeansTheCommandNeverEnds) {
    Image image({80, 1, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    // 0x0C runs the controller with DMA and interrupts enabled but no motor bit set.
    platform::port_out(kDor, 0x0C);
    platform::port_out(kDir, 1);
    dma_program(0x46, kPhysical, 511);
    ASSERT_TRUE(send({0xE6, 0x00, 0, 0, 1, 2, 10, 0x2A, 0xFF}));
    EXPECT_FALSE(wait_interrupt(500000));
    // 0xD0 covers RQM, DIO and the busy bit; 0x10 means the command is still running and takes no
    // bytes.
    EXPECT_EQ(platform::port_in(kMsr) & 0xD0, 0x10);
    // Once the motor turns, the waiting command goes ahead.
    platform::port_out(kDor, 0x1C);
    EXPECT_TRUE(wait_interrupt());
    EXPECT_EQ(results()[0], 0x00);
    EXPECT_EQ(block(0), expected_sector(0, 0, 1));
}

}  // namespace
