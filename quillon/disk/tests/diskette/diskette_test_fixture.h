// The fixture of the diskette driver tests: a fresh emulated machine with
// standard AT parameters, helpers to insert images and to issue requests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/tests/fdc_test_media.h"
#include "quillon/disk/diskette_driver.h"

class DisketteDriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts the image and takes the one 0x06 answer that a freshly
    // inserted diskette gives, so that the test starts from a drive whose
    // change line is quiet.  The command log is cleared afterwards.
    void insert_settled(const fdc_test::Image& image, int drive, int rate_kbps,
                        bool write_protected = false);

    uint16_t read(int drive, int head, int cylinder, int sector, uint8_t* buffer);
    uint16_t write(int drive, int head, int cylinder, int sector, uint8_t* buffer);

    // The controller commands of one kind (low five bits of the first
    // byte) received since the log was last cleared.
    std::vector<platform::FdcLoggedCommand> commands(uint8_t opcode) const;

    static uint8_t media_state(int drive);
    static void set_media_state(int drive, uint8_t state);
};
