// The driver's less common requests and parameters: verify, format, the
// end-of-track toggle at 500 kbit/s, and the system's device-busy hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/bios_data.h"
#include "platform/bios_interrupts.h"
#include "platform/fdc_controller.h"
#include "platform/machine_time.h"
#include "platform/port_io.h"
#include "quillon/disk/tests/diskette/diskette_test_fixture.h"

namespace {

using fdc_test::Image;

constexpr uint8_t kRead = 0x06;

std::vector<int> eot_bytes(const std::vector<platform::FdcLoggedCommand>& log) {
    std::vector<int> bytes;
    for (const auto& c : log) bytes.push_back(c.bytes[6]);
    return bytes;
}

std::vector<int> rates_of(const std::vector<platform::FdcLoggedCommand>& log) {
    std::vector<int> rates;
    for (const auto& c : log) rates.push_back(c.rate_kbps);
    return rates;
}

TEST_F(DisketteDriverTest, VerifyChecksSectorWithoutFillingBuffer) {
    Image image({80, 1, 10});
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512, 0x33);
    uint8_t moved = 0;
    diskette_request ok{kDisketteFnVerify, 0, 0, 8, 2, 1, buffer.data()};
    EXPECT_EQ(diskette_call(ok, &moved), 0);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(buffer, std::vector<uint8_t>(512, 0x33));
    diskette_request missing{kDisketteFnVerify, 0, 0, 8, 12, 1, buffer.data()};
    EXPECT_EQ(diskette_call(missing, &moved), kDisketteSectorNotFound);
}

TEST_F(DisketteDriverTest, FormatWritesTheIdListAndFillByte) {
    platform::DisketteParameterTable table = platform::kStandardDisketteParameters;
    table[4] = 10;  // ten sectors per track
    platform::set_diskette_parameter_table(table);
    Image image({80, 1, 10});
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> ids(512, 0);
    for (int s = 0; s < 10; ++s) {
        ids[static_cast<std::size_t>(s * 4)] = 12;
        ids[static_cast<std::size_t>(s * 4 + 2)] = static_cast<uint8_t>(s + 1);
        ids[static_cast<std::size_t>(s * 4 + 3)] = 2;
    }
    diskette_request format{kDisketteFnFormat, 0, 0, 12, 1, 1, ids.data()};
    EXPECT_EQ(diskette_call(format), 0);
    const auto& log = platform::fdc_command_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().bytes, (std::vector<uint8_t>{0x4D, 0x00, 0x02, 10, 0x54, 0xF6}));
    for (int s : {1, 10}) EXPECT_EQ(image.sector(12, 0, s), std::vector<uint8_t>(512, 0xF6));
    EXPECT_EQ(image.sector(13, 0, 1), fdc_test::expected_sector(13, 0, 1));
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 0, 12, 4, buffer.data()), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(512, 0xF6));
}

TEST_F(DisketteDriverTest, FormatIsNeverRetried) {
    Image image({80, 1, 10});
    set_media_state(0, 0x02);
    insert_settled(image, 0, 300, true);
    std::vector<uint8_t> ids(512, 0);
    diskette_request format{kDisketteFnFormat, 0, 0, 3, 1, 1, ids.data()};
    EXPECT_EQ(diskette_call(format), kDisketteWriteProtected);
    EXPECT_EQ(commands(0x0D).size(), 1u);
    EXPECT_EQ(media_state(0), 0x02);
}

TEST_F(DisketteDriverTest, HighSectorAt500TriesEighteenThenTheTable) {
    Image image({80, 2, 15});
    set_media_state(0, 0x02);
    insert_settled(image, 0, 500);
    std::vector<uint8_t> buffer(512);
    // The last attempt, at 250 kbit/s, finds no address mark at all.
    EXPECT_EQ(read(0, 0, 5, 16, buffer.data()), kDisketteNoAddressMark);
    EXPECT_EQ(rates_of(commands(kRead)), (std::vector<int>{500, 500, 300, 250}));
    EXPECT_EQ(eot_bytes(commands(kRead)), (std::vector<int>{18, 15, 15, 15}));
    EXPECT_EQ(platform::bda_read(0x8F) & 1, 1);
}

TEST_F(DisketteDriverTest, EighteenSectorsAt500MarkTheDriveAsA250Drive) {
    Image image({80, 2, 18});
    set_media_state(0, 0x02);
    insert_settled(image, 0, 500);
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 1, 60, 17, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(60, 1, 17));
    EXPECT_EQ(eot_bytes(commands(kRead)), std::vector<int>{18});
    EXPECT_EQ(media_state(0), 0x15);
    EXPECT_EQ(platform::bda_read(0x8B) & 0x08, 0x08);
    // From then on 18 is used at once, without the toggle.
    platform::fdc_clear_command_log();
    EXPECT_EQ(read(0, 0, 61, 18, buffer.data()), 0);
    EXPECT_EQ(eot_bytes(commands(kRead)), std::vector<int>{18});
}

TEST_F(DisketteDriverTest, BusyHooksAreOfferedTheWaitsWhenEnabled) {
    Image image({80, 1, 10});
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(512);
    int before = platform::int15_device_busy_calls();
    ASSERT_EQ(read(0, 0, 2, 1, buffer.data()), 0);
    EXPECT_EQ(platform::int15_device_busy_calls(), before);
    platform::bda_write(0x8B, 0x80);
    platform::bda_write(0x40, 0);  // let the motor stop, so it starts again
    platform::bda_write(0x3F, platform::bda_read(0x3F) & 0xF0);
    ASSERT_EQ(read(0, 0, 3, 1, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(3, 0, 1));
    // Motor start, the seek's interrupt and the read's interrupt.
    EXPECT_EQ(platform::int15_device_busy_calls(), before + 3);
}

}  // namespace

namespace {

// Two sectors from the last one of head 0: the multi-track read goes on to
// sector 1 of head 1, and the count covers both.
TEST_F(DisketteDriverTest, TwoSectorReadAcrossSidesCountsBoth) {
    platform::DisketteParameterTable table = platform::kStandardDisketteParameters;
    table[4] = 10;
    platform::set_diskette_parameter_table(table);
    Image image({80, 2, 10});
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    std::vector<uint8_t> buffer(1024);
    uint8_t moved = 0;
    diskette_request r{kDisketteFnRead, 0, 0, 9, 10, 2, buffer.data()};
    EXPECT_EQ(diskette_call(r, &moved), 0);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 512),
              fdc_test::expected_sector(9, 0, 10));
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 512, buffer.end()),
              fdc_test::expected_sector(9, 1, 1));
}

}  // namespace

namespace {

// A controller left waiting to hand over a result does not take commands:
// the driver's handshake runs out and the request ends with a time-out; a
// reset brings the controller back.
TEST_F(DisketteDriverTest, ControllerThatWillNotListenTimesOutUntilReset) {
    Image image({80, 1, 10});
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    platform::port_out(0x3F5, 0x04);  // SENSE DRIVE STATUS, result never read
    platform::port_out(0x3F5, 0x00);
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(0, 0, 4, 1, buffer.data()), kDisketteTimeout);
    EXPECT_EQ(diskette_call(kDisketteFnReset, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(read(0, 0, 4, 1, buffer.data()), 0);
    EXPECT_EQ(buffer, fdc_test::expected_sector(4, 0, 1));
}

// Drive C: has nothing attached.  No drive answers track 0, so the first
// attempt fails both recalibrations (a seek failure); the drive counts as
// recalibrated from then on, and the second attempt's read waits for index
// pulses that never come.  The controller, still in that read, takes no
// further command: the remaining media states time out in the handshake
// and the search ends.
TEST_F(DisketteDriverTest, MissingDriveTimesOutAndTheSearchEnds) {
    std::vector<uint8_t> buffer(512, 0x11);
    EXPECT_EQ(read(2, 0, 1, 1, buffer.data()), kDisketteTimeout);
    EXPECT_EQ(commands(0x07).size(), 2u);
    EXPECT_EQ(rates_of(commands(0x06)), std::vector<int>{500});
    EXPECT_EQ(media_state(2), 0x02);
    EXPECT_EQ(buffer, std::vector<uint8_t>(512, 0x11));
}

}  // namespace

namespace {

// At 500 kbit/s a high sector is tried with 18 sectors per track and then
// retried with the table's value.  Here the retry never gets as far as its
// end-of-track byte (the controller still hangs in the first read), so the
// toggle stays where the first attempt left it; the request must still
// come to an end.
TEST_F(DisketteDriverTest, StuckEndOfTrackToggleDoesNotRetryForever) {
    std::vector<uint8_t> buffer(512);
    EXPECT_EQ(read(2, 0, 1, 17, buffer.data()), kDisketteTimeout);
    EXPECT_EQ(eot_bytes(commands(0x06)), std::vector<int>{18});
    EXPECT_EQ(platform::bda_read(0x8F) & 1, 1);
}

}  // namespace

namespace {

// A table that asks for no motor start time still gets five eighths of a
// second before a read and eight before a write, counted in busy-loop
// iterations of 65 536 + 27 910 each.
TEST_F(DisketteDriverTest, MotorStartWaitHasItsMinimum) {
    platform::DisketteParameterTable table = platform::kStandardDisketteParameters;
    table[10] = 0;
    platform::set_diskette_parameter_table(table);
    Image image({80, 1, 10});
    set_media_state(0, 0x54);
    insert_settled(image, 0, 300);
    const uint64_t eighth = (65536 + 27910) * platform::kSpinNanoseconds;
    std::vector<uint8_t> buffer(512);
    for (uint8_t function : {kDisketteFnRead, kDisketteFnWrite}) {
        SCOPED_TRACE(function);
        platform::bda_write(0x3F, platform::bda_read(0x3F) & 0xF0);  // motor off
        platform::bda_write(0x40, 0);
        uint64_t start = platform::machine_now_ns();
        ASSERT_EQ(diskette_call(function, 0, 0, 5, 1, 1, buffer.data()), 0);
        uint64_t took = platform::machine_now_ns() - start;
        uint64_t minimum = (function == kDisketteFnRead ? 5 : 8) * eighth;
        EXPECT_GE(took, minimum);
        EXPECT_LT(took, minimum + eighth);
    }
}

}  // namespace
