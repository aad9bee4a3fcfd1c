// Per-drive floppy geometry and the two machine-wide diskette settings.
//
// Every RT-11 floppy in drive A: or B: is read with that drive's tracks,
// heads, sectors per track and sector layout; choosing a drive as the work
// disk copies them into the working geometry of the work disk.  The values
// below are the defaults the program starts with before its options are
// read back.
#pragma once

#include <cstdint>

#include "rt11/floppy_map.h"

inline constexpr uint8_t kLayoutSequential = kFloppySequential;    // "MY/MZ"
inline constexpr uint8_t kLayoutInterleaved = kFloppyInterleaved;  // "DY/DZ"

struct DriveParams {
    int16_t tracks;   // cylinders
    int16_t heads;    // sides
    int16_t sectors;  // sectors per track
    uint8_t layout;   // kLayoutSequential or kLayoutInterleaved
};

// Index 0 is drive A:, 1 drive B:.
extern DriveParams drive_params[2];

inline constexpr DriveParams kDefaultDriveA = {80, 2, 10, kLayoutSequential};
inline constexpr DriveParams kDefaultDriveB = {40, 2, 10, kLayoutSequential};

inline constexpr uint16_t kBiosExternal = 0;  // the machine's INT 13h service
inline constexpr uint16_t kBiosInternal = 1;  // the program's own driver
inline constexpr uint16_t kComputerXT = 0;
inline constexpr uint16_t kComputerAT = 1;

extern uint16_t bios_type;
extern uint16_t computer_type;

// Drive A:'s media-state byte (BIOS data 0x90) as the program found it;
// written back when the drive is no longer held at a fixed rate.
extern uint8_t saved_media_state;

// The media state an AT-class drive is held at: 300 kbit/s (bits 7-6 01),
// single stepping (bit 5 clear), media established (bit 4), kind code 100.
// Neither diskette service searches for a data rate in this state.
inline constexpr uint8_t kMediaStateHeld = 0x54;

// The geometry and layout become the work disk's working ones and both
// block counts their product.  A mounted logical disk is given up with
// them: the blocks it lay in mean something else on another medium.
void disk_use_geometry(const DriveParams& params);

// The drive's parameters become the working ones (work disk menu, A: or
// B:): disk_use_geometry of drive_params[drive].
void disk_use_drive(int drive);

// Both drives, the work disk and the two settings back to the defaults:
// A: 80/2/10 "MY/MZ", B: 40/2/10 "MY/MZ", the work disk drive A: with A:'s
// geometry (1600 blocks), the machine's BIOS service, an XT.  The image
// file name stays.
void default_options();
