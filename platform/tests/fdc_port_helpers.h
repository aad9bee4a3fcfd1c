// Talking to the emulated floppy and DMA controllers port by port, the way
// a driver does, for the platform's own tests of that hardware.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/bios_data.h"
#include "platform/dma_memory.h"
#include "platform/machine_time.h"
#include "platform/port_io.h"

namespace fdc_test {

constexpr uint16_t kDor = 0x3F2;
constexpr uint16_t kMsr = 0x3F4;
constexpr uint16_t kData = 0x3F5;
constexpr uint16_t kDir = 0x3F7;

// Waits (in emulated time) until the main status register shows `want`
// under `mask`; false when it never does.
inline bool wait_status(uint8_t mask, uint8_t want, int polls = 400000) {
    for (int i = 0; i < polls; ++i) {
        if ((platform::port_in(kMsr) & mask) == want) return true;
        platform::cpu_spin();
    }
    return false;
}

inline bool send(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) {
        if (!wait_status(0xC0, 0x80)) return false;
        platform::port_out(kData, b);
    }
    return true;
}

// Reads result bytes while the controller offers them.
inline std::vector<uint8_t> results() {
    std::vector<uint8_t> bytes;
    for (int n = 0; n < 16; ++n) {
        if (!wait_status(0xC0, 0xC0, 1000)) break;
        bytes.push_back(platform::port_in(kData));
        if (!(platform::port_in(kMsr) & 0x10)) break;
    }
    return bytes;
}

// Emulated time until the diskette interrupt handler has set bit 7 of
// 0x40:0x3E (it is cleared again); false after `spins` loop iterations.
inline bool wait_interrupt(int spins = 1000000) {
    for (int i = 0; i < spins; ++i) {
        if (platform::bda_read(0x3E) & 0x80) {
            platform::bda_write(0x3E, platform::bda_read(0x3E) & 0x7F);
            return true;
        }
        platform::cpu_spin();
    }
    return false;
}

inline void spin_ms(int ms) {
    for (uint64_t i = 0; i < static_cast<uint64_t>(ms) * 1000000 / platform::kSpinNanoseconds; ++i)
        platform::cpu_spin();
}

// Drive 0 selected with its motor on, controller running, DMA and
// interrupts enabled; waits for the motor to reach speed.
inline void motor_on(int drive, uint8_t rate = 1) {
    platform::port_out(kDor, static_cast<uint8_t>((0x10 << drive) | 0x0C | drive));
    platform::port_out(kDir, rate);
    spin_ms(500);
}

inline void dma_program(uint8_t mode, uint32_t physical, uint16_t count_minus_one) {
    platform::port_out(0x0C, 0);
    platform::port_out(0x0B, mode);
    platform::port_out(0x04, static_cast<uint8_t>(physical & 0xFF));
    platform::port_out(0x04, static_cast<uint8_t>((physical >> 8) & 0xFF));
    platform::port_out(0x81, static_cast<uint8_t>((physical >> 16) & 0x0F));
    platform::port_out(0x05, static_cast<uint8_t>(count_minus_one & 0xFF));
    platform::port_out(0x05, static_cast<uint8_t>(count_minus_one >> 8));
    platform::port_out(0x0A, 2);
}

// SEEK and its SENSE INTERRUPT STATUS; returns ST0 and PCN.
inline std::vector<uint8_t> seek(int drive, uint8_t cylinder) {
    EXPECT_TRUE(send({0x0F, static_cast<uint8_t>(drive), cylinder}));
    EXPECT_TRUE(wait_interrupt());
    EXPECT_TRUE(send({0x08}));
    return results();
}

inline std::vector<uint8_t> recalibrate(int drive) {
    EXPECT_TRUE(send({0x07, static_cast<uint8_t>(drive)}));
    EXPECT_TRUE(wait_interrupt());
    EXPECT_TRUE(send({0x08}));
    return results();
}

}  // namespace fdc_test
