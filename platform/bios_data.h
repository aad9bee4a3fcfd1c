// The BIOS data area (segment 0x40) bytes that the programs read and write,
// and the machine model byte at F000:FFFE.  One emulated area for the
// whole run; every byte starts at 0.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint16_t kBdaMediaStateA = 0x90;  // 0x90 + drive

uint8_t bda_read(uint16_t offset);
void bda_write(uint16_t offset, uint8_t value);

// 0xFC: a PC/AT class machine.
uint8_t machine_model_byte();

}  // namespace platform
