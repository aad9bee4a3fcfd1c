// Per-drive floppy geometry and the two machine-wide diskette settings.
//
// Every RT-11 floppy in drive A: or B: is read with that drive's tracks,
// heads, sectors per track and sector layout; choosing a drive as the work
// disk copies them into the working geometry of the work disk.  The values
// below are the defaults the program starts with before its options are
// read back.
#pragma once

#include <cstdint>

inline constexpr uint8_t kLayoutSequential = 0;   // "MY/MZ"
inline constexpr uint8_t kLayoutInterleaved = 1;  // "DY/DZ"

struct DriveParams {
    int16_t tracks;   // cylinders
    int16_t heads;    // sides
    int16_t sectors;  // sectors per track
    uint8_t layout;   // kLayoutSequential or kLayoutInterleaved
};

// Index 0 is drive A:, 1 drive B:.
extern DriveParams drive_params[2];

inline constexpr uint16_t kBiosExternal = 0;  // the machine's INT 13h service
inline constexpr uint16_t kBiosInternal = 1;  // the program's own driver
inline constexpr uint16_t kComputerXT = 0;
inline constexpr uint16_t kComputerAT = 1;

extern uint16_t bios_type;
extern uint16_t computer_type;
