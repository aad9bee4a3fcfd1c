// The parts of the machine's BIOS that the program's diskette driver leans
// on without calling the BIOS diskette service itself: the diskette
// parameter table that interrupt vector 1Eh points to, the INT 15h
// device-busy hook, and the handlers of the timer interrupt (IRQ 0) and of
// the diskette interrupt (IRQ 6).
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The diskette parameter table, 11 bytes: SPECIFY bytes 1 and 2, motor-off
// delay in timer ticks, sector size code, end-of-track sector, gap length,
// data length, format gap, format fill byte, head settle time in ms, motor
// start time in eighths of a second.  The machine's table is the standard
// one of a PC/AT with a high-capacity drive.
using DisketteParameterTable = std::array<uint8_t, 11>;
inline constexpr DisketteParameterTable kStandardDisketteParameters = {
    0xDF, 0x02, 0x25, 0x02, 0x0F, 0x1B, 0xFF, 0x54, 0xF6, 0x0F, 0x08};

// The table the vector points to; read-only to the programs.
const DisketteParameterTable& diskette_parameter_table();
// Points the vector at another table (tests; a different machine).
void set_diskette_parameter_table(const DisketteParameterTable& table);

// INT 15h function 0x90 (device busy) for device type 0xFD (diskette motor
// start) or 0x01 (diskette waiting for its interrupt); the result is the
// carry flag the call returns.  For 0xFD a set carry means the system
// waited for the motor; for 0x01 it means the wait timed out.  This machine
// has no multitasking system hooked there: the carry comes back clear and
// the caller does its own waiting.
bool int15_device_busy(uint8_t device_type);
// Calls of int15_device_busy since the program started (tests).
int int15_device_busy_calls();

// The machine's IRQ 0 handler as far as the diskettes go: counts the
// motor-off byte 0x40:0x40 down and, when it reaches 0, clears the motor
// bits of 0x40:0x3F and switches every motor off through the digital
// output register.
void bios_timer_interrupt();
// The machine's IRQ 6 handler: sets bit 7 of 0x40:0x3E.
void bios_diskette_interrupt();

}  // namespace platform
