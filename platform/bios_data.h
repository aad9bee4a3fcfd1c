// The BIOS data area (segment 0x40) bytes that the programs read and write,
// and the machine model byte at F000:FFFE.  One emulated area for the
// whole run; every byte starts at 0.
#pragma once

#include <cstdint>

namespace platform {

// The offsets the programs use (segment 0x40).
inline constexpr uint16_t kBdaKeyboardHead = 0x1A;   // word: next key to read
inline constexpr uint16_t kBdaKeyboardTail = 0x1C;   // word: next free slot
inline constexpr uint16_t kBdaRecalibrate = 0x3E;    // bit 7: diskette interrupt came
inline constexpr uint16_t kBdaMotorStatus = 0x3F;    // bits 0-3: motors on
inline constexpr uint16_t kBdaMotorCount = 0x40;     // ticks until the motors go off
inline constexpr uint16_t kBdaDisketteStatus = 0x41; // last diskette status
inline constexpr uint16_t kBdaControllerStatus = 0x42;  // 7 result bytes, 0x42..0x48
inline constexpr uint16_t kBdaDataRate = 0x8B;       // last data rate selected
inline constexpr uint16_t kBdaDriveInfo = 0x8F;      // drive capabilities
inline constexpr uint16_t kBdaMediaStateA = 0x90;    // 0x90 + drive

inline constexpr uint16_t kBdaSize = 0x100;

// Reads and writes outside the area's 256 bytes read 0 and change nothing.
uint8_t bda_read(uint16_t offset);
void bda_write(uint16_t offset, uint8_t value);

// Clears the whole area back to zeros (tests; a fresh machine).
void bda_reset();

// 0xFC: a PC/AT class machine.
uint8_t machine_model_byte();

}  // namespace platform
