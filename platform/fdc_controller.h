// The emulated NEC uPD765-compatible floppy controller of a PC/AT at ports
// 0x3F2 (digital output register), 0x3F4 (main status register), 0x3F5
// (data register) and 0x3F7 (written: data rate; read: bit 7 disk change).
//
// Commands: SPECIFY, RECALIBRATE (at most 77 step pulses, like the chip),
// SEEK, SENSE INTERRUPT STATUS, SENSE DRIVE STATUS, READ DATA, WRITE DATA
// and FORMAT TRACK; any other command byte is answered with ST0 0x80.  The
// main status register shows the handshake: RQM drops for a few
// microseconds after every byte, DIO tells the direction, CB the busy
// controller, bits 0-3 the drives still seeking.  Seeks take the step rate
// set by SPECIFY; data commands wait for the motor to come up to speed and
// for the sector to come round, and never end while no medium turns in the
// selected drive (there are no index pulses).  Coming out of reset, and at
// the end of a seek or data command, the controller raises its interrupt,
// which reaches IRQ 6 when bit 3 of the digital output register is set.
//
// Internal to the platform layer (the program reaches it through port_io.h).
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

uint8_t fdc_read_main_status();
uint8_t fdc_read_data();
uint8_t fdc_read_digital_input();
void fdc_write_digital_output(uint8_t value);
void fdc_write_data(uint8_t value);
void fdc_write_rate(uint8_t value);

// Lets finished seeks and commands report at the emulated time `now`.
void fdc_advance(uint64_t now);

// The state the machine's BIOS leaves after its start: controller running
// (digital output 0x0C), motors off, nothing pending, 500 kbit/s.
void fdc_reset_controller();

// Last value written to the data-rate register and to the digital output
// register (tests).
uint8_t fdc_rate_register();
uint8_t fdc_digital_output();
// Every complete command the controller took, bytes as sent, with the
// data rate set when it arrived; oldest first.
struct FdcLoggedCommand {
    std::vector<uint8_t> bytes;
    int rate_kbps;
};
const std::vector<FdcLoggedCommand>& fdc_command_log();
void fdc_clear_command_log();

}  // namespace platform
