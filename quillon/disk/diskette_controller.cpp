// Controller, DMA and BIOS-data steps of the diskette driver.
#include "quillon/disk/diskette_controller.h"

#include <algorithm>

#include "platform/bios_data.h"
#include "platform/bios_interrupts.h"
#include "platform/dma_memory.h"
#include "platform/machine_time.h"
#include "platform/port_io.h"

namespace {

// The digital output, main status and data registers of the diskette controller, and the channel 2
// registers of the 8237 DMA controller.
constexpr uint16_t kPortDigitalOutput = 0x3F2;
constexpr uint16_t kPortMainStatus = 0x3F4;
constexpr uint16_t kPortData = 0x3F5;
constexpr uint16_t kPortDmaAddress = 0x04;
constexpr uint16_t kPortDmaCount = 0x05;
constexpr uint16_t kPortDmaMask = 0x0A;
constexpr uint16_t kPortDmaMode = 0x0B;
constexpr uint16_t kPortDmaFlipFlop = 0x0C;
constexpr uint16_t kPortDmaPage = 0x81;

constexpr uint8_t kMsrRequest = 0x80;   // RQM: data register ready
constexpr uint8_t kMsrToCpu = 0x40;     // DIO: controller to processor
constexpr uint8_t kMsrBusy = 0x10;

// Waits are bounded by a count of reads or spins, not by a clock.
constexpr uint32_t kPolls = 2 * 65536;
constexpr uint32_t kInterruptPolls = 4 * 65536;
constexpr uint32_t kMillisecond = 800;

bool poll_status(uint8_t mask, uint8_t want) {
    for (uint32_t i = 0; i < kPolls; ++i)
        if ((platform::port_in(kPortMainStatus) & mask) == want) return true;
    return false;
}

}  // namespace

// diskette_or_status accumulates causes, so a byte reset by diskette_set_status(0) collects every
// failure of the request.
uint8_t diskette_status() { return platform::bda_read(kBdaStatus); }
void diskette_set_status(uint8_t status) { platform::bda_write(kBdaStatus, status); }
void diskette_or_status(uint8_t bits) { diskette_set_status(diskette_status() | bits); }

// Each drive's media state byte sits at the base plus the drive number. The drive is masked to 0-3
// so the address stays within the four bytes.
uint8_t diskette_media_state(uint8_t drive) {
    return platform::bda_read(static_cast<uint16_t>(kBdaMediaState + (drive & 3)));
}

void diskette_set_media_state(uint8_t drive, uint8_t state) {
    platform::bda_write(static_cast<uint16_t>(kBdaMediaState + (drive & 3)), state);
}

bool diskette_writing() { return (platform::bda_read(kBdaMotors) & 0x80) != 0; }

void busy_wait(uint32_t iterations) {
    for (uint32_t i = 0; i < iterations; ++i) platform::cpu_spin();
}

// Byte n of the diskette parameter table, with three adjustments: the last sector (4), the head
// settle time (9) and the motor start time (10).
uint8_t param_byte(const DisketteAttempt& attempt, int n) {
    uint8_t value = platform::diskette_parameter_table()[static_cast<std::size_t>(n)];
    uint8_t state = diskette_media_state(attempt.drive);
    // This applies only to requests that are not function 5, where the table's last sector is
    // below 18, the media state is 0x02 or 0x15, and the request runs past sector 16. For example,
    // count 3 from sector 15 gives 18 > 16.
    if (n == 4 && attempt.function != 5 && value < 18 && (state == 0x02 || state == 0x15) &&
        attempt.count + attempt.sector > 16) {
        // A 500 kbit/s medium may have 18 sectors per track although the
        // table says fewer: each attempt at that rate is made once with 18
        // and once with the table's value.
        uint8_t toggle = platform::bda_read(kBdaEotToggle);
        // With bit 4 of the rate flags set, the value is always 18. Otherwise bit 0 of the toggle
        // flips on each call, so successive attempts alternate between 18 and the table's value.
        if (platform::bda_read(kBdaRateFlags) & 0x10) {
            value = 18;
        } else if (toggle & 1) {
            platform::bda_write(kBdaEotToggle, toggle & 0xFE);
            value = 18;
        } else {
            platform::bda_write(kBdaEotToggle, toggle | 1);
        }
    }
    // A floor for the motor start time: a table value of 4 becomes 8 while writing and 5
    // otherwise.
    if (n == 10) value = std::max<uint8_t>(value, diskette_writing() ? 8 : 5);
    // A zero settle time is raised only while writing: to 20 for media kind 0 or 3, and to 15 for
    // any other kind.
    if (n == 9 && diskette_writing() && value == 0) {
        uint8_t kind = state & 7;
        value = (kind == 0 || kind == 3) ? 20 : 15;
    }
    return value;
}

bool param_byte_send(const DisketteAttempt& attempt, int n) {
    return fdc_send(param_byte(attempt, n));
}

// The motor bits move to the high nibble and the select bits to bits 0-1. For example, motors 0x21
// with control 0x0C gives 0x10 | 0x02 | 0x0C = 0x1E.
uint8_t digital_output(uint8_t control) {
    uint8_t motors = platform::bda_read(kBdaMotors);
    return static_cast<uint8_t>(((motors & 0x0F) << 4) | ((motors >> 4) & 3) | control);
}

bool select_drive(uint8_t drive) {
    // Interrupts are off during the read-modify-write of the motor byte, so nothing can change the
    // byte between the read and the write.
    platform::cpu_interrupts_off();
    uint8_t motors = platform::bda_read(kBdaMotors);
    motors = static_cast<uint8_t>((motors & 0xCF) | ((drive & 3) << 4));
    // A motor that was off is switched on, and its off count is set to 0xFF.
    if (!(motors & (1 << (drive & 3)))) {
        motors |= static_cast<uint8_t>(1 << (drive & 3));
        platform::bda_write(kBdaMotorOffCount, 0xFF);
    }
    platform::bda_write(kBdaMotors, motors);
    platform::cpu_interrupts_on();
    platform::port_out(kPortDigitalOutput, digital_output(0x0C));
    return (platform::port_in(0x3F7) & 0x80) != 0;
}

// Control 0x08 holds the controller in reset and 0x0C releases it. Clearing the recalibrated byte
// forces every drive to recalibrate and drops any stale interrupt flag before the reset's own
// interrupt.
void fdc_reset(const DisketteAttempt& attempt) {
    platform::cpu_interrupts_off();
    platform::port_out(kPortDigitalOutput, digital_output(0x08));
    platform::bda_write(kBdaRecalibrated, 0);
    diskette_set_status(0);
    platform::port_out(kPortDigitalOutput, digital_output(0x0C));
    platform::cpu_interrupts_on();
    if (!sense_after_interrupt()) return;
    // The sense after a reset must report ST0 0xC0; anything else adds 0x20 to the status.
    if (platform::bda_read(kBdaResults) != 0xC0) {
        diskette_or_status(0x20);
        return;
    }
    // SPECIFY, with table bytes 0 and 1. A send that fails leaves its cause in the status and
    // nothing more.
    if (fdc_send(0x03) && param_byte_send(attempt, 0)) param_byte_send(attempt, 1);
}

namespace {

// RECALIBRATE, then the wait for its interrupt and SENSE INTERRUPT STATUS.
bool recalibrate(uint8_t drive) {
    return fdc_send(0x07) && fdc_send(drive) && sense_after_interrupt();
}

}  // namespace

bool seek_cylinder(const DisketteAttempt& attempt, uint8_t cylinder) {
    uint8_t drive = attempt.drive & 3;
    uint8_t recalibrated = platform::bda_read(kBdaRecalibrated);
    if (!(recalibrated & (1 << drive))) {
        platform::bda_write(kBdaRecalibrated, recalibrated | (1 << drive));
        // The controller gives up after 77 step pulses; a head further out
        // needs a second recalibration.
        if (!recalibrate(drive)) {
            // The status is cleared so that the second attempt starts without the first one's
            // causes.
            diskette_set_status(0);
            if (!recalibrate(drive)) return false;
        }
    }
    uint8_t target = cylinder;
    // Bit 0x20 of the media state doubles the step, so cylinder 20 is sought at 40.
    if (diskette_media_state(drive) & 0x20) target = static_cast<uint8_t>(cylinder * 2);
    bool ok = fdc_send(0x0F) && fdc_send(drive) && fdc_send(target) && sense_after_interrupt();
    // The head settle wait runs even when the seek failed.
    busy_wait(param_byte(attempt, 9) * kMillisecond);
    return ok;
}

bool dma_setup(const DisketteAttempt& attempt, uint8_t mode, uint8_t* buffer) {
    // The byte count is count * (128 << N), where N is table byte 3. For example, 9 sectors with N
    // = 2 give 4608 bytes, so 4607 is programmed as the count.
    uint32_t bytes = static_cast<uint32_t>(attempt.count) * (128u << (param_byte(attempt, 3) & 7));
    uint32_t last = bytes - 1;  // the 8237 counts to one past its count
    uint32_t address = platform::dma_physical_address(buffer, bytes);
    platform::cpu_interrupts_off();
    // Clearing the flip-flop makes the first write of each 16-bit register go to its low byte.
    platform::port_out(kPortDmaFlipFlop, 0);
    platform::port_out(kPortDmaMode, mode);
    platform::port_out(kPortDmaAddress, static_cast<uint8_t>(address & 0xFF));
    platform::port_out(kPortDmaAddress, static_cast<uint8_t>((address >> 8) & 0xFF));
    platform::port_out(kPortDmaPage, static_cast<uint8_t>((address >> 16) & 0x0F));
    platform::port_out(kPortDmaCount, static_cast<uint8_t>(last & 0xFF));
    platform::port_out(kPortDmaCount, static_cast<uint8_t>((last >> 8) & 0xFF));
    platform::cpu_interrupts_on();
    // Value 2 unmasks channel 2. This is done even when the result below is false.
    platform::port_out(kPortDmaMask, 2);
    // The channel's address counter has 16 bits: the page does not move on.
    return bytes == 0 || (address & 0xFFFF) + last <= 0xFFFF;
}

// A byte is written only once the controller expects input (DIO clear) and is ready (RQM set). If
// either wait runs out, the status gets 0x80 and the byte is not written.
bool fdc_send(uint8_t byte) {
    if (!poll_status(kMsrToCpu, 0) || !poll_status(kMsrRequest, kMsrRequest)) {
        diskette_or_status(0x80);
        return false;
    }
    platform::port_out(kPortData, byte);
    return true;
}

// Reads up to 7 result bytes into the BIOS data area. Each byte needs RQM with DIO pointing to the
// processor; otherwise the status gets 0x20. The result phase ends when busy clears, and busy
// still set after the 7th byte also counts as a failure.
bool fdc_results() {
    for (uint16_t n = 0; n < 7; ++n) {
        if (!poll_status(kMsrRequest, kMsrRequest)) {
            diskette_or_status(0x80);
            return false;
        }
        if (!(platform::port_in(kPortMainStatus) & kMsrToCpu)) {
            diskette_or_status(0x20);
            return false;
        }
        platform::bda_write(static_cast<uint16_t>(kBdaResults + n), platform::port_in(kPortData));
        busy_wait(20);
        if (!(platform::port_in(kPortMainStatus) & kMsrBusy)) return true;
    }
    diskette_or_status(0x20);
    return false;
}

bool fdc_has_results() {
    uint8_t msr = platform::port_in(kPortMainStatus);
    return (msr & (kMsrRequest | kMsrToCpu)) == (kMsrRequest | kMsrToCpu);
}

// Interrupts are enabled so the diskette interrupt can arrive. When bit 7 of the rate flags is set
// and int15_device_busy(0x01) returns true, the wait fails as a timeout without polling.
bool wait_interrupt() {
    platform::cpu_interrupts_on();
    bool ok = true;
    if ((platform::bda_read(kBdaRateFlags) & 0x80) && platform::int15_device_busy(0x01))
        ok = false;
    if (ok) {
        ok = false;
        for (uint32_t i = 0; i < kInterruptPolls && !ok; ++i) {
            if (platform::bda_read(kBdaRecalibrated) & 0x80)
                ok = true;
            else
                platform::cpu_spin();
        }
    }
    if (!ok) diskette_or_status(0x80);
    // Bit 7 is cleared in every case, so the next wait needs a new interrupt.
    platform::bda_write(kBdaRecalibrated, platform::bda_read(kBdaRecalibrated) & 0x7F);
    return ok;
}

bool sense_after_interrupt() {
    if (!wait_interrupt() || !fdc_send(0x08) || !fdc_results()) return false;
    // ST0 with both bits 6 and 5 set means the seek or recalibration ended abnormally; the status
    // then gets 0x40.
    if ((platform::bda_read(kBdaResults) & 0x60) == 0x60) {
        diskette_or_status(0x40);
        return false;
    }
    return true;
}
