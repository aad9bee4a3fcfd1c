// The BIOS diskette service (INT 13h functions 0, 2, 3) for drives A: and
// B:, one 512-byte sector per request.
//
// Each drive maps to a floppy image file in physical sector order (cylinder
// by cylinder, head 0 then head 1, sectors 1..n) or to a device.  The
// mapping comes from QUILLON_FDA / QUILLON_FDB ("path" or
// "path:tracks,heads,sectors"); without it /dev/fd0 and /dev/fd1.  The
// geometry comes from the mapping, else from a table of known image sizes.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kDisketteReset = 0;
inline constexpr int kDisketteRead = 2;
inline constexpr int kDisketteWrite = 3;

// Status bytes: 0 success, 0x01 bad request (function, drive), 0x03 write
// protected, 0x04 sector not found, 0x80 no drive or no diskette.
uint8_t diskette_service(int function, int drive, int head, int cylinder,
                         int sector, int count, uint8_t* buffer);

struct DisketteGeometry {
    int tracks;
    int heads;
    int sectors;
};

// Geometry of the medium mapped to drive 0 or 1; -1 when none is there.
int diskette_geometry(int drive, DisketteGeometry& geometry);

// Forgets open media so that the next request maps the drive again (after
// a test changed the environment, or the user changed the diskette).
void diskette_close_all();

}  // namespace platform
