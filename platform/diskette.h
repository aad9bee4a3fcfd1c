// The BIOS diskette service (INT 13h functions 0, 2, 3) for drives A: and
// B:, in 512-byte sectors.
//
// Each drive maps to a floppy image file in physical sector order (cylinder
// by cylinder, head 0 then head 1, sectors 1..n) or to a device.  The
// mapping comes from QUILLON_FDA / QUILLON_FDB ("path" or
// "path:tracks,heads,sectors"); without it /dev/fd0 and /dev/fd1.  The
// geometry comes from the mapping, else from a table of known image sizes.
// A regular file with no write permission bits, or one that cannot be
// opened for writing, is a write-protected diskette.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kDisketteReset = 0;
inline constexpr int kDisketteRead = 2;
inline constexpr int kDisketteWrite = 3;

// The BIOS diskette status bytes.  A driver that programs the controller
// itself reports them all; this service gives the ones marked.
inline constexpr uint8_t kDisketteOk = 0x00;                 // given
inline constexpr uint8_t kDisketteBadRequest = 0x01;         // given
inline constexpr uint8_t kDisketteNoAddressMark = 0x02;
inline constexpr uint8_t kDisketteWriteProtected = 0x03;     // given
inline constexpr uint8_t kDisketteSectorNotFound = 0x04;     // given
inline constexpr uint8_t kDisketteMediaChanged = 0x06;
inline constexpr uint8_t kDisketteDmaOverrun = 0x08;
inline constexpr uint8_t kDisketteDmaBoundary = 0x09;
inline constexpr uint8_t kDisketteCrcError = 0x10;           // given
inline constexpr uint8_t kDisketteControllerFailure = 0x20;  // given
inline constexpr uint8_t kDisketteSeekFailure = 0x40;
inline constexpr uint8_t kDisketteTimeout = 0x80;            // given

// Status: 0 success, 0x01 bad request (function, drive, count or no
// buffer), 0x03 write protected, 0x04 sector not found (head, cylinder or
// sector outside the medium), 0x10 unreadable sector, 0x20 failed write,
// 0x80 no drive or no diskette.  The status is also left in the BIOS data
// area's byte 0x41, as the machine's service does.  `count` sectors are
// moved, all on one track; the buffer holds 512 * count bytes.  A reset
// maps the drive again (a changed diskette or mapping is seen then).
uint8_t diskette_service(int function, int drive, int head, int cylinder,
                         int sector, int count, uint8_t* buffer);

struct DisketteGeometry {
    int tracks;
    int heads;
    int sectors;
};

// The floppy geometry of a physical-order image of `bytes` bytes (512-byte
// sectors): 160K 40x1x8, 180K 40x1x9, 320K 40x2x8, 360K 40x2x9, 400K
// 80x1x10 (the single-sided 80-track RT-11 floppy), 640K 80x2x8, 720K
// 80x2x9, 800K 80x2x10, 1.2M 80x2x15, 1.44M 80x2x18, 2.88M 80x2x36.
// -1 for any other size.
int diskette_geometry_for_size(uint64_t bytes, DisketteGeometry& geometry);

// A drive mapping: "path" or "path:tracks,heads,sectors" (the geometry is
// taken after the last colon, so paths with colons still work).  A
// geometry outside 1..255 tracks, 1..2 heads, 1..63 sectors makes
// `geometry_valid` false.
struct DisketteMapping {
    std::string path;
    bool has_geometry = false;
    bool geometry_valid = false;
    DisketteGeometry geometry{0, 0, 0};
};
DisketteMapping parse_diskette_mapping(const std::string& text);
// The environment variable holding drive 0's or 1's mapping: QUILLON_FDA
// or QUILLON_FDB.
const char* diskette_mapping_variable(int drive);

// Geometry of the medium mapped to drive 0 or 1; -1 when none is there.
int diskette_geometry(int drive, DisketteGeometry& geometry);

// True when drive 0's or 1's medium is there and cannot be written (its
// write-protect tab, as the mapping's file or device gives it).
bool diskette_write_protected(int drive);

// Forgets open media so that the next request maps the drive again (after
// a test changed the environment, or the user changed the diskette).
void diskette_close_all();

}  // namespace platform
