// The emulated floppy controller's registers, handshake, interrupts,
// reset, seeks and disk-change line, driven port by port.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios_interrupts.h"
#include "platform/fdc_controller.h"
#include "platform/floppy_drive.h"
#include "platform/tests/fdc_port_helpers.h"
#include "platform/tests/fdc_test_media.h"

namespace {

using namespace fdc_test;

// Each test runs between two calls to reset_machine, and the tests rely on starting with no
// command pending, as the first test checks.
class FdcController : public ::testing::Test {
protected:
    void SetUp() override { reset_machine(); }
    void TearDown() override { reset_machine(); }
};

TEST_F(FdcController, IdleControllerWaitsForACommand) {
    // An idle controller reads exactly 0x80: ready to take a byte, with no busy or seeking bits
    // set.
    EXPECT_EQ(platform::port_in(kMsr), 0x80);
}

// 0x0F opens a three-byte seek. Right after that first byte, RQM must read low and the busy bit
// set. Because the second byte is dropped, the command is still waiting for parameters when RQM
// comes back, so busy stays set.
TEST_F(FdcController, HandshakeDropsRequestAfterEachByteAndShowsBusy) {
    platform::port_out(kData, 0x0F);
    uint8_t msr = platform::port_in(kMsr);
    EXPECT_EQ(msr & 0x80, 0);     // not ready for the next byte at once
    EXPECT_EQ(msr & 0x10, 0x10);  // command in progress
    // A byte written while RQM is low is lost, the command waits on.
    platform::port_out(kData, 0x00);
    ASSERT_TRUE(wait_status(0xC0, 0x80));
    EXPECT_EQ(platform::port_in(kMsr) & 0x10, 0x10);
}

// The seek takes drive 0, head 0 and cylinder 12. While the head steps, MSR bit 0 marks drive 0 as
// seeking. Once the interrupt arrives, Sense Interrupt (0x08) returns ST0 0x20 (seek end) and
// cylinder 12, after which the controller reads idle at 0x80 again.
TEST_F(FdcController, SeekRaisesInterruptAndSenseReportsCylinder) {
    Image image({80, 2, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    ASSERT_TRUE(send({0x0F, 0x00, 12}));
    EXPECT_EQ(platform::port_in(kMsr) & 0x01, 0x01);  // drive 0 seeking
    ASSERT_TRUE(wait_interrupt());
    EXPECT_EQ(platform::port_in(kMsr) & 0x01, 0x00);
    ASSERT_TRUE(send({0x08}));
    ASSERT_TRUE(wait_status(0xD0, 0xD0));
    EXPECT_EQ(results(), (std::vector<uint8_t>{0x20, 12}));
    EXPECT_EQ(platform::floppy_head_position(0), 12);
    EXPECT_TRUE(wait_status(0xFF, 0x80));
}

// With no interrupt pending, Sense Interrupt answers the same single 0x80 byte that an unknown
// opcode gets.
TEST_F(FdcController, SenseWithoutInterruptIsInvalid) {
    ASSERT_TRUE(send({0x08}));
    EXPECT_EQ(results(), std::vector<uint8_t>{0x80});
}

TEST_F(FdcController, UnknownCommandIsAnsweredWith80) {
    ASSERT_TRUE(send({0x1F}));
    EXPECT_EQ(results(), std::vector<uint8_t>{0x80});
    EXPECT_TRUE(wait_status(0xFF, 0x80));
}

// A DOR value with bit 2 clear (0x08) holds the controller in reset, where MSR reads 0. Setting
// bit 2 again (0x0C) raises one interrupt. The first Sense Interrupt reports ST0 0xC0 with
// cylinder 0, and the second finds nothing pending.
TEST_F(FdcController, ResetIsReportedOnceWithC0) {
    platform::port_out(kDor, 0x08);
    EXPECT_EQ(platform::port_in(kMsr), 0x00);
    platform::port_out(kDor, 0x0C);
    ASSERT_TRUE(wait_interrupt());
    ASSERT_TRUE(send({0x08}));
    EXPECT_EQ(results(), (std::vector<uint8_t>{0xC0, 0x00}));
    ASSERT_TRUE(send({0x08}));
    EXPECT_EQ(results(), std::vector<uint8_t>{0x80});
}

// The interrupt is seen through bit 7 of the BIOS data byte at 0x3E. That bit stays clear while
// DOR bit 3 is clear, and also while CPU interrupts are off even with the gate open. It turns on
// as soon as interrupts come back on.
TEST_F(FdcController, InterruptWaitsForTheGateAndForEnabledInterrupts) {
    platform::port_out(kDor, 0x00);
    platform::port_out(kDor, 0x04);  // out of reset, gate closed
    spin_ms(5);
    EXPECT_EQ(platform::bda_read(0x3E) & 0x80, 0);
    platform::cpu_interrupts_off();
    platform::port_out(kDor, 0x0C);  // gate opens on the raised line
    spin_ms(5);
    EXPECT_EQ(platform::bda_read(0x3E) & 0x80, 0);
    platform::cpu_interrupts_on();
    EXPECT_EQ(platform::bda_read(0x3E) & 0x80, 0x80);
}

// From cylinder 83, recalibrate stops after 77 steps at 83 - 77 = 6. It reports ST0 0x70 (abnormal
// end, seek end and equipment check) with cylinder 0. A second recalibrate from 6 reaches track 0
// and reports a plain 0x20.
TEST_F(FdcController, RecalibrateGivesUpAfter77Steps) {
    Image image({80, 2, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    EXPECT_EQ(seek(0, 83), (std::vector<uint8_t>{0x20, 83}));
    EXPECT_EQ(recalibrate(0), (std::vector<uint8_t>{0x70, 0}));
    EXPECT_EQ(platform::floppy_head_position(0), 6);
    EXPECT_EQ(recalibrate(0), (std::vector<uint8_t>{0x20, 0}));
    EXPECT_EQ(platform::floppy_head_position(0), 0);
}

// DOR 0x0C has no motor bit set, so no drive is selected. The recalibrate then takes no steps and
// ends with 0x70, and the head stays at cylinder 5.
TEST_F(FdcController, UnselectedDriveTakesNoStepsAndNeverFindsTrack0) {
    Image image({80, 2, 10});
    ASSERT_EQ(image.insert(0, 300), 0);
    motor_on(0);
    seek(0, 5);
    platform::port_out(kDor, 0x0C);  // motor off: no drive selected
    EXPECT_EQ(recalibrate(0), (std::vector<uint8_t>{0x70, 0}));
    EXPECT_EQ(platform::floppy_head_position(0), 5);
}

TEST_F(FdcController, SeekTakesTheSpecifiedStepRate) {
    Image image({80, 2, 10});
    ASSERT_EQ(image.insert(0, 500), 0);
    motor_on(0, 0);
    // Step rate field 0xA: 6 ms per step at 500 kbit/s; 10 steps = 60 ms.
    ASSERT_TRUE(send({0x03, 0xAF, 0x02}));
    ASSERT_TRUE(send({0x0F, 0x00, 10}));
    uint64_t start = platform::machine_now_ns();
    ASSERT_TRUE(wait_interrupt());
    uint64_t took = platform::machine_now_ns() - start;
    // The window is one millisecond wide: ten steps at 6 ms must take at least 60 ms, and
    // everything else up to the interrupt must fit in under 1 ms more.
    EXPECT_GE(took, 60000000u);
    EXPECT_LT(took, 61000000u);
}

// DIR bit 7 shows the change line only while the drive is selected by its motor bit. A seek to the
// current cylinder sends no step pulse and leaves the line set. A real step with a diskette
// present clears it. Ejecting sets it again, and later steps no longer clear it.
TEST_F(FdcController, ChangeLineShowsOnlyForSelectedDriveUntilAStep) {
    Image image({80, 2, 10});
    ASSERT_EQ(image.insert(1, 300), 0);
    EXPECT_EQ(platform::port_in(kDir) & 0x80, 0);  // no motor, no selection
    motor_on(1);
    EXPECT_EQ(platform::port_in(kDir) & 0x80, 0x80);
    seek(1, 0);  // already there: no step pulse
    EXPECT_EQ(platform::port_in(kDir) & 0x80, 0x80);
    seek(1, 1);
    EXPECT_EQ(platform::port_in(kDir) & 0x80, 0);
    platform::floppy_eject(1);
    EXPECT_EQ(platform::port_in(kDir) & 0x80, 0x80);
    seek(1, 0);  // a step with no diskette leaves it active
    EXPECT_EQ(platform::port_in(kDir) & 0x80, 0x80);
}

// The parameter 0x04 selects head 1 on drive 0. ST3 0x7C is 0x40 write protected + 0x20 ready +
// 0x10 track 0 + 0x08 two-sided + 0x04 head 1.
TEST_F(FdcController, SenseDriveStatusShowsProtectionAndTrack0) {
    Image image({80, 2, 10});
    ASSERT_EQ(image.insert(0, 300, true), 0);
    motor_on(0);
    ASSERT_TRUE(send({0x04, 0x04}));
    EXPECT_EQ(results(), std::vector<uint8_t>{0x7C});
}

// DOR 0x1C turns on the first motor. Each delivered timer tick counts the byte at 0x40 down by
// one. After two ticks it reads 1 and the motor is still on. The tick that reaches 0 clears the
// byte at 0x3F and drops the motor bit, taking DOR from 0x1C to 0x0C.
TEST_F(FdcController, TimerTicksSwitchMotorsOffAtZero) {
    platform::port_out(kDor, 0x1C);
    platform::bda_write(0x3F, 0x01);
    platform::bda_write(0x40, 3);
    uint64_t ticks = platform::machine_ticks_delivered();
    while (platform::machine_ticks_delivered() < ticks + 2) platform::cpu_spin();
    EXPECT_EQ(platform::bda_read(0x40), 1);
    EXPECT_EQ(platform::fdc_digital_output(), 0x1C);
    while (platform::machine_ticks_delivered() < ticks + 3) platform::cpu_spin();
    EXPECT_EQ(platform::bda_read(0x40), 0);
    EXPECT_EQ(platform::bda_read(0x3F), 0x00);
    EXPECT_EQ(platform::fdc_digital_output(), 0x0C);
}

// Ticks that fall due while interrupts are off are held, not lost. The three ticks that fall due
// during the 200 ms are delivered when interrupts return, taking the count from 5 to 2.
TEST_F(FdcController, TicksWaitWhileInterruptsAreOff) {
    platform::bda_write(0x40, 5);
    platform::cpu_interrupts_off();
    spin_ms(200);
    EXPECT_EQ(platform::bda_read(0x40), 5);
    platform::cpu_interrupts_on();
    EXPECT_EQ(platform::bda_read(0x40), 2);
}

}  // namespace
