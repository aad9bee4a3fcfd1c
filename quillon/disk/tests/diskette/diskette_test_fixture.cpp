/*
 * Every test starts and ends on a freshly reset emulated machine with the standard parameter
 * table, and the helpers issue one-sector driver requests. insert_settled must come before a
 * test's own requests: it uses up the media-changed answer and clears the command log. Media state
 * lives in the BIOS data area at 0x90 plus the drive number.
 */
#include "quillon/disk/tests/diskette/diskette_test_fixture.h"

#include "platform/bios_data.h"
#include "platform/bios_interrupts.h"

void DisketteDriverTest::SetUp() {
    fdc_test::reset_machine();
    platform::set_diskette_parameter_table(platform::kStandardDisketteParameters);
}

void DisketteDriverTest::TearDown() { fdc_test::reset_machine(); }

void DisketteDriverTest::insert_settled(const fdc_test::Image& image, int drive, int rate_kbps,
                                        bool write_protected) {
    ASSERT_EQ(image.insert(drive, rate_kbps, write_protected), 0);
    std::vector<uint8_t> buffer(512);
    ASSERT_EQ(read(drive, 0, 0, 1, buffer.data()), kDisketteMediaChanged);
    // Cleared so that commands() and the log see only the test's own requests.
    platform::fdc_clear_command_log();
}

uint16_t DisketteDriverTest::read(int drive, int head, int cylinder, int sector,
                                  uint8_t* buffer) {
    return diskette_call(kDisketteFnRead, drive, head, cylinder, sector, 1, buffer);
}

uint16_t DisketteDriverTest::write(int drive, int head, int cylinder, int sector,
                                   uint8_t* buffer) {
    return diskette_call(kDisketteFnWrite, drive, head, cylinder, sector, 1, buffer);
}

std::vector<platform::FdcLoggedCommand> DisketteDriverTest::commands(uint8_t opcode) const {
    std::vector<platform::FdcLoggedCommand> found;
    for (const auto& c : platform::fdc_command_log())
        if ((c.bytes[0] & 0x1F) == opcode) found.push_back(c);
    return found;
}

uint8_t DisketteDriverTest::media_state(int drive) {
    // Drive 1 gives byte 0x91.
    return platform::bda_read(static_cast<uint16_t>(0x90 + drive));
}

void DisketteDriverTest::set_media_state(int drive, uint8_t state) {
    platform::bda_write(static_cast<uint16_t>(0x90 + drive), state);
}
