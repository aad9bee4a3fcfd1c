// The machine BIOS's diskette-related interrupt handlers and tables.
#include "platform/bios_interrupts.h"

#include "platform/bios_data.h"
#include "platform/port_io.h"

namespace platform {

namespace {

DisketteParameterTable parameter_table = kStandardDisketteParameters;
// Counts every call whatever the device type; nothing here resets it.
int device_busy_calls = 0;

constexpr uint16_t kInterruptFlagByte = 0x3E;
constexpr uint16_t kMotorStatusByte = 0x3F;
constexpr uint16_t kMotorCountByte = 0x40;

}  // namespace

const DisketteParameterTable& diskette_parameter_table() { return parameter_table; }

void set_diskette_parameter_table(const DisketteParameterTable& table) {
    parameter_table = table;
}

bool int15_device_busy(uint8_t device_type) {
    (void)device_type;
    ++device_busy_calls;
    return false;
}

int int15_device_busy_calls() { return device_busy_calls; }

void bios_timer_interrupt() {
    uint8_t count = bda_read(kMotorCountByte);
    // A count already at 0 means no motor-off is pending, so each later tick changes nothing.
    if (count == 0) return;
    bda_write(kMotorCountByte, --count);
    // From 2, the first tick stores 1 and returns; the second stores 0 and falls through to switch
    // the motors off.
    if (count != 0) return;
    // Clears only the motor-on bits 0-3 and keeps the upper four bits.
    bda_write(kMotorStatusByte, bda_read(kMotorStatusByte) & 0xF0);
    // Motors off, controller left running with DMA and interrupts enabled.
    port_out(0x3F2, 0x0C);
}

void bios_diskette_interrupt() {
    // Only sets bit 7; nothing here clears it again.
    bda_write(kInterruptFlagByte, bda_read(kInterruptFlagByte) | 0x80);
}

}  // namespace platform
