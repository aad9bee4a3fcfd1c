// The diskette driver against the emulated controller, DMA channel and
// drives: rate search, media states, disk change, DMA boundary, write
// protection, invalid requests, and whole-image reads and writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/bios_data.h"
#include "platform/dma_memory.h"
#include "platform/fdc_controller.h"
#include "platform/floppy_drive.h"
#include "platform/machine_time.h"
#include "quillon/disk/tests/diskette/diskette_test_fixture.h"

namespace {

using fdc_test::Geometry;
using fdc_test::Image;

// The fields are cylinders, heads and sectors per track, so kRx50 is 80 cylinders on one side with
// ten sectors.
constexpr Geometry kRx50{80, 1, 10};
constexpr Geometry kDoubleSided40{40, 2, 10};

// These are the command bytes that commands() filters the controller log by.
constexpr uint8_t kRead = 0x06;
constexpr uint8_t kSeek = 0x0F;
constexpr uint8_t kRecalibrate = 0x07;

// There is one rate per logged command, in issue order, so the vector shows the search sequence.
std::vector<int> rates_of(const std::vector<platform::FdcLoggedCommand>& log) {
    std::vector<int> rates;
    for (const auto& c : log) rates.push_back(c.rate_kbps);
    return rates;
}

// The third command byte is the cylinder the controller steps to. With double stepping it is twice
// the logical cylinder.
std::vector<int> seek_targets(const std::vector<platform::FdcLoggedCommand>& log) {
    std::vector<int> targets;
    for (const auto& c : log) targets.push_back(c.bytes[2]);
    return targets;
}

// With 0x54 a read of cylinder 37 leaves the head at 37, so there is no double stepping, and
// exactly one read is issued, at 300.
TEST_F(DisketteDriverTest, PinnedStateReadsAt300WithSingleSteps) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 0, 37, 4, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(37, 0, 4));
    EXPECT_EQ(platform::floppy_head_position(0), 37);
    EXPECT_EQ(rates_of(commands(kRead)), std::vector<int>{300});
    EXPECT_EQ(media_state(0), 0x54);
}

// With the state pinned, a drive that answers only at 250 gets one read at 300. The error comes
// back at once, the state is unchanged and the 0xAA fill is untouched.
TEST_F(DisketteDriverTest, PinnedStateReportsFirstErrorWithoutRateChange) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 250);  // a drive that wants 250 kbit/s
    std::vector<uint8_t> buffer(512, 0xAA);
    EXPECT_EQ(read(0, 0, 5, 1, buffer.data()), kDisketteNoAddressMark);
    EXPECT_EQ(rates_of(commands(kRead)), std::vector<int>{300});
    EXPECT_EQ(media_state(0), 0x54);
    EXPECT_EQ(buffer, std::vector<uint8_t>(512, 0xAA));
}

// Head 1 of a single-sided image fails at each rate, so all three are tried once. The seeks go 3,
// 6, 3 because 300 doubles cylinder 3. The state then returns to 0x02.
TEST_F(DisketteDriverTest, SearchTriesEachRateOnceAndLeavesNextState) {
    Image image(kRx50);  // single-sided: head 1 answers at no rate
    set_media_state(0, 0x02);
    insert_settled(image, 0, 250);
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 1, 3, 1, buffer.data()), kDisketteNoAddressMark);
    EXPECT_EQ(rates_of(commands(kRead)), (std::vector<int>{500, 300, 250}));
    // 300 kbit/s is tried with double stepping: the seek goes to 6.
    EXPECT_EQ(seek_targets(commands(kSeek)), (std::vector<int>{3, 6, 3}));
    EXPECT_EQ(media_state(0), 0x02);
    EXPECT_EQ(platform::bda_read(0x8B) & 0x08, 0);
}

// Each row gives the rate the drive answers at, the state the search should leave and the head
// position. At 300, cylinder 20 is reached with double stepping, so the head sits at 40.
TEST_F(DisketteDriverTest, SearchEstablishesTheRateThatReads) {
    struct Case {
        int rate;
        Geometry geometry;
        int cylinder;
        uint8_t final_state;
        int head_position;
    };
    const Case cases[] = {
        {500, {80, 2, 15}, 20, 0x15, 20},
        {300, kDoubleSided40, 20, 0x74, 40},
        {250, kRx50, 20, 0x97, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // Each case calls SetUp again, because all three cases run within one test and each sets
        // its own starting state.
        SetUp();
        Image image(c.geometry);
        set_media_state(0, 0x02);
        insert_settled(image, 0, c.rate);
        std::vector<uint8_t> buffer(512);
        EXPECT_EQ(read(0, 0, c.cylinder, 2, buffer.data()), 0);
        EXPECT_EQ(buffer, fdc_test::expected_sector(c.cylinder, 0, 2));
        EXPECT_EQ(media_state(0), c.final_state);
        EXPECT_EQ(platform::floppy_head_position(0), c.head_position);
        EXPECT_EQ(rates_of(commands(kRead)).back(), c.rate);
    }
}

// Once 0x97 is established, a failing read of sector 11 goes out only at 250 and the state
// survives the error.
TEST_F(DisketteDriverTest, EstablishedStateIsNotSearchedAgain) {
    Image image(kRx50);
    set_media_state(0, 0x02);
    insert_settled(image, 0, 250);
    std::vector<uint8_t> buffer(512);
    ASSERT_EQ(read(0, 0, 1, 1, buffer.data()), 0);
    ASSERT_EQ(media_state(0), 0x97);
    platform::fdc_clear_command_log();
    EXPECT_EQ(read(0, 0, 1, 11, buffer.data()), kDisketteSectorNotFound);
    EXPECT_EQ(rates_of(commands(kRead)), std::vector<int>{250});
    EXPECT_EQ(media_state(0), 0x97);
}

// A successful read of sector 10 at 250 sets drive 1's bit in byte 0x8B.
TEST_F(DisketteDriverTest, SectorTenAt250RemembersTheDrive) {
    Image image(kRx50);
    set_media_state(1, 0x02);
    insert_settled(image, 1, 250);
    std::vector<uint8_t> buffer(512);
    ASSERT_EQ(read(1, 0, 0, 10, buffer.data()), 0);
    // Drive 1's flag is bit 2; drive 0's stays clear.
    EXPECT_EQ(platform::bda_read(0x8B) & 0x0F, 0x04);
}

// Sector 3 read at 250 leaves byte 0x8B's drive bits clear, unlike sector 10.
TEST_F(DisketteDriverTest, LowSectorAt250DoesNotRememberTheDrive) {
    Image image(kRx50);
    set_media_state(0, 0x02);
    insert_settled(image, 0, 250);
    std::vector<uint8_t> buffer(512);
    ASSERT_EQ(read(0, 0, 0, 3, buffer.data()), 0);
    EXPECT_EQ(platform::bda_read(0x8B) & 0x0F, 0);
}

// With drive 0's bit preset in 0x8B, the search tries 500 and then 250, skipping 300.
TEST_F(DisketteDriverTest, RememberedDriveSkips300) {
    Image image(kRx50);
    platform::bda_write(0x8B, 0x08);  // drive 0 is a 250 kbit/s drive
    set_media_state(0, 0x02);
    insert_settled(image, 0, 250);
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 0, 9, 5, buffer.data()), 0);
    EXPECT_EQ(rates_of(commands(kRead)), (std::vector<int>{500, 250}));
    EXPECT_EQ(media_state(0), 0x97);
}

// With the remembered drive answering at 300, both tried rates fail after two reads and the state
// falls back to 0x02.
TEST_F(DisketteDriverTest, RememberedDriveSearchEndsAfterTwoStates) {
    Image image(kRx50);
    platform::bda_write(0x8B, 0x08);
    set_media_state(0, 0x02);
    insert_settled(image, 0, 300);  // at neither of the two rates
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 0, 9, 5, buffer.data()), kDisketteNoAddressMark);
    EXPECT_EQ(rates_of(commands(kRead)), (std::vector<int>{500, 250}));
    EXPECT_EQ(media_state(0), 0x02);
}

// image.insert without settling leaves the change line set. The driver answers 06 without reading,
// using one recalibrate and seeks to 1 and then 0, which clear the line and return the head to 0.
TEST_F(DisketteDriverTest, ChangedDiskAnswers06AfterResetAndTwoSeeks) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    ASSERT_EQ(image.insert(0, 300), 0);
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 0, 12, 1, buffer.data()), kDisketteMediaChanged);
    EXPECT_TRUE(commands(kRead).empty());
    EXPECT_EQ(commands(kRecalibrate).size(), 1u);
    EXPECT_EQ(seek_targets(commands(kSeek)), (std::vector<int>{1, 0}));
    EXPECT_FALSE(platform::floppy_change_line(0));
    EXPECT_EQ(platform::floppy_head_position(0), 0);
    // The caller's next attempt reads.
    EXPECT_EQ(read(0, 0, 12, 1, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(12, 0, 1));
}

// An ejected drive gives the timeout code with no read issued. The change line stays set and the
// pinned state is kept.
TEST_F(DisketteDriverTest, EmptyDriveAnswers80) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    platform::floppy_eject(0);
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 0, 1, 1, buffer.data()), kDisketteTimeout);
    EXPECT_TRUE(platform::floppy_change_line(0));
    EXPECT_TRUE(commands(kRead).empty());
    EXPECT_EQ(media_state(0), 0x54);
}

// A 512-byte buffer at 0x1FF00 would run to 0x200FF and cross 0x20000. The request is refused with
// zero sectors moved and nothing sent to the controller.
TEST_F(DisketteDriverTest, BufferAcross64KBoundaryGives09WithoutCommand) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512, 0x55);
    ASSERT_EQ(platform::dma_place_buffer(buffer.data(), 512, 0x1FF00), 0);
    uint8_t sectors = 0xEE;
    diskette_request r{kDisketteFnRead, 0, 0, 2, 1, 1, buffer.data()};
    EXPECT_EQ(diskette_call(r, &sectors), kDisketteDmaBoundary);
    EXPECT_EQ(sectors, 0);
    EXPECT_TRUE(platform::fdc_command_log().empty());
    EXPECT_EQ(buffer, std::vector<uint8_t>(512, 0x55));
}

// 0x1FE00 plus 512 ends exactly at 0x20000, so the last byte, 0x1FFFF, stays inside the 64K page
// and the read proceeds.
TEST_F(DisketteDriverTest, BufferEndingAtBoundaryReads) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    ASSERT_EQ(platform::dma_place_buffer(buffer.data(), 512, 0x1FE00), 0);
    EXPECT_EQ(read(0, 0, 2, 1, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(2, 0, 1));
}

// The refused write must leave the image's own sector pattern in place.
TEST_F(DisketteDriverTest, WriteProtectedDiskGives03AndStaysUnchanged) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300, true);
    std::vector<uint8_t> buffer(512, 0x5A);
    EXPECT_EQ(write(0, 0, 4, 6, buffer.data()), kDisketteWriteProtected);
    EXPECT_EQ(image.sector(4, 0, 6), fdc_test::expected_sector(4, 0, 6));
}

// Bad functions 8 and 9 and drives 4 and 7 are all refused before the controller is touched. Each
// also leaves kDisketteBadRequest in byte 0x41 and does not change drive 0's state.
TEST_F(DisketteDriverTest, InvalidRequestsGive01WithoutTouchingTheController) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    struct Case {
        int function;
        int drive;
    };
    for (Case c : {Case{8, 0}, Case{8, 1}, Case{kDisketteFnRead, 4}, Case{kDisketteFnWrite, 7},
                   Case{9, 0}}) {
        // The trace encodes the case, so function 8 on drive 1 shows as 801.
        SCOPED_TRACE(c.function * 100 + c.drive);
        platform::fdc_clear_command_log();
        EXPECT_EQ(diskette_call(c.function, c.drive, 0, 1, 1, 1, buffer.data()),
                  kDisketteBadRequest);
        EXPECT_TRUE(platform::fdc_command_log().empty());
        EXPECT_EQ(platform::bda_read(0x41), kDisketteBadRequest);
        EXPECT_EQ(media_state(0), 0x54);
    }
}

// After a read, byte 0x40 holds 0x25 with the motor bits set. Once 0x25 timer ticks have been
// delivered, the count, the motor status bits and the output bits have all gone back to zero.
TEST_F(DisketteDriverTest, FinishSetsMotorOffDelayAndTimerStopsMotor) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    ASSERT_EQ(read(0, 0, 1, 1, buffer.data()), 0);
    EXPECT_EQ(platform::bda_read(0x40), 0x25);
    EXPECT_EQ(platform::bda_read(0x3F) & 0x01, 0x01);
    EXPECT_EQ(platform::fdc_digital_output() & 0x10, 0x10);
    uint64_t ticks = platform::machine_ticks_delivered();
    while (platform::machine_ticks_delivered() < ticks + 0x25) platform::cpu_spin();
    EXPECT_EQ(platform::bda_read(0x40), 0);
    EXPECT_EQ(platform::bda_read(0x3F) & 0x0F, 0);
    EXPECT_EQ(platform::fdc_digital_output() & 0xF0, 0);
    // The next request switches the motor on again and reads.
    EXPECT_EQ(read(0, 0, 1, 2, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(1, 0, 2));
}

// A read of cylinder 79 leaves the head there. After a reset, the next read of cylinder 0 is
// expected to issue two recalibrate commands.
TEST_F(DisketteDriverTest, HeadBeyond77StepsNeedsTwoRecalibrations) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    ASSERT_EQ(read(0, 0, 79, 1, buffer.data()), 0);
    ASSERT_EQ(diskette_call(kDisketteFnReset, 0, 0, 0, 0, 0, nullptr), 0);
    platform::fdc_clear_command_log();
    EXPECT_EQ(read(0, 0, 0, 1, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(0, 0, 1));
    EXPECT_EQ(commands(kRecalibrate).size(), 2u);
}

// A reset clears the low four bits of byte 0x3E. Only the first read after it recalibrates, and
// that read sets drive 0's bit again.
TEST_F(DisketteDriverTest, ResetRecalibratesOnceBeforeNextSeek) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    ASSERT_EQ(read(0, 0, 3, 1, buffer.data()), 0);
    EXPECT_TRUE(commands(kRecalibrate).empty());
    EXPECT_EQ(diskette_call(kDisketteFnReset, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(platform::bda_read(0x3E) & 0x0F, 0);
    ASSERT_EQ(read(0, 0, 4, 1, buffer.data()), 0);
    ASSERT_EQ(read(0, 0, 5, 1, buffer.data()), 0);
    EXPECT_EQ(commands(kRecalibrate).size(), 1u);
    EXPECT_EQ(platform::bda_read(0x3E) & 0x01, 0x01);
}

// 0x74 doubles the steps, so cylinder 39 puts the head at 78. Sector 9 keeping its pattern shows
// the writes touched only sector 10.
TEST_F(DisketteDriverTest, WriteThenReadBackEveryHeadOfDoubleSidedDisk) {
    Image image(kDoubleSided40);
    set_media_state(0, 0x74);  // 300 kbit/s, double stepping, established
    insert_settled(image, 0, 300);
    for (int head = 0; head < 2; ++head) {
        std::vector<uint8_t> data(512);
        // The pattern differs by head. For example, byte 1 is 5 on head 0 and 6 on head 1, so a
        // read from the wrong side would not match.
        for (int i = 0; i < 512; ++i) data[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 5 + head);
        EXPECT_EQ(write(0, head, 39, 10, data.data()), 0);
        EXPECT_EQ(image.sector(39, head, 10), data);
        std::vector<uint8_t> back(512);
        EXPECT_EQ(read(0, head, 39, 10, back.data()), 0);
        EXPECT_EQ(back, data);
    }
    EXPECT_EQ(platform::floppy_head_position(0), 78);
    EXPECT_EQ(image.sector(39, 0, 9), fdc_test::expected_sector(39, 0, 9));
}

// A one-sector request reports exactly one sector moved, both at the start of the track and at its
// last sector.
TEST_F(DisketteDriverTest, SectorsMovedCountsOneSectorPerRequest) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    for (int sector : {1, 10}) {
        uint8_t moved = 0;
        diskette_request r{kDisketteFnRead, 0, 0, 6, static_cast<uint8_t>(sector), 1, buffer.data()};
        EXPECT_EQ(diskette_call(r, &moved), 0);
        EXPECT_EQ(moved, 1);
    }
}

// An RX50-style floppy: 80 cylinders, one side, ten 512-byte sectors, as a
// PC/AT's high-capacity drive reads it with the media state pinned at 0x54.
TEST_F(DisketteDriverTest, Rx50ImageReadsAndWritesWholly) {
    Image image(kRx50);
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    // Every cylinder, and every sector of the cylinders at the ends and in
    // the middle.
    for (int c = 0; c < 80; ++c) {
        // Cylinders 0, 1, 40 and 79 are read whole. Each other cylinder reads one sector, c % 10 +
        // 1; for example, cylinder 23 reads sector 4.
        bool whole = c < 2 || c == 40 || c == 79;
        for (int s = whole ? 1 : c % 10 + 1; s <= (whole ? 10 : c % 10 + 1); ++s) {
            ASSERT_EQ(read(0, 0, c, s, buffer.data()), 0) << c << "/" << s;
            ASSERT_EQ(buffer, fdc_test::expected_sector(c, 0, s)) << c << "/" << s;
        }
    }
    for (int c : {0, 1, 40, 79}) {
        std::vector<uint8_t> data(512, static_cast<uint8_t>(c + 1));
        // The 0xF0 first byte and the c + 1 fill make each written sector differ from the image's
        // pattern. The sector 8 check shows its neighbour was untouched.
        data[0] = 0xF0;
        ASSERT_EQ(write(0, 0, c, 7, data.data()), 0);
        EXPECT_EQ(image.sector(c, 0, 7), data);
        EXPECT_EQ(image.sector(c, 0, 8), fdc_test::expected_sector(c, 0, 8));
    }
    // Cylinder 80 lies past the last track, and sector 11 past the ten per track, so each gives
    // its own error.
    EXPECT_EQ(read(0, 0, 80, 1, buffer.data()), kDisketteNoAddressMark);
    EXPECT_EQ(read(0, 0, 0, 11, buffer.data()), kDisketteSectorNotFound);
}

// Without set_media_state the drive starts from the fixture's state. The search still finds 250
// and leaves 0x97.
TEST_F(DisketteDriverTest, FreshDriveFindsRx50At250) {
    Image image(kRx50);
    insert_settled(image, 0, 250);
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 0, 30, 3, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(30, 0, 3));
    EXPECT_EQ(media_state(0), 0x97);
}

}  // namespace
