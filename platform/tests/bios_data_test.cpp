// The emulated BIOS data area.
#include <gtest/gtest.h>

#include "platform/bios_data.h"

namespace {

using namespace platform;

TEST(BiosData, BytesKeepWhatIsWrittenWithinTheArea) {
    bda_reset();
    EXPECT_EQ(bda_read(kBdaMediaStateA), 0);
    bda_write(kBdaMediaStateA, 0x54);
    bda_write(kBdaMediaStateA + 1, 0x61);
    bda_write(0xFF, 0x12);
    EXPECT_EQ(bda_read(kBdaMediaStateA), 0x54);
    EXPECT_EQ(bda_read(kBdaMediaStateA + 1), 0x61);
    EXPECT_EQ(bda_read(0xFF), 0x12);
    // Outside the 256 bytes: nothing is kept and nothing else changes.
    bda_write(0x100, 0x77);
    bda_write(0xFFFF, 0x77);
    EXPECT_EQ(bda_read(0x100), 0);
    EXPECT_EQ(bda_read(0xFFFF), 0);
    EXPECT_EQ(bda_read(0x00), 0);
    bda_reset();
    EXPECT_EQ(bda_read(kBdaMediaStateA), 0);
}

TEST(BiosData, MachineIsAnAt) { EXPECT_EQ(machine_model_byte(), 0xFC); }

}  // namespace
