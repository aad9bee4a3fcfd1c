// The program's own diskette driver: reads and writes PC diskettes by
// programming the floppy controller (ports 0x3F2-0x3F7) and DMA channel 2
// directly instead of calling the machine's BIOS diskette service.
//
// It takes the BIOS service's requests and answers with its status codes,
// and keeps its state where that service keeps it, in the BIOS data area
// (segment 0x40): recalibration and interrupt flags (0x3E), motors and
// drive select (0x3F), the motor-off count (0x40), the last status (0x41),
// the controller's result bytes (0x42-0x48), the per-drive memory of
// 250 kbit/s drives (0x8B), the end-of-track toggle (0x8F) and each
// drive's media state (0x90 + drive: data rate, double stepping, media
// established).  Media whose kind is not yet established are searched for
// their data rate; a changed diskette is reported as 0x06 once, and an
// empty drive as 0x80.
#pragma once

#include <cstdint>

// Functions of a request.
inline constexpr uint8_t kDisketteFnReset = 0;
inline constexpr uint8_t kDisketteFnStatus = 1;
inline constexpr uint8_t kDisketteFnRead = 2;
inline constexpr uint8_t kDisketteFnWrite = 3;
inline constexpr uint8_t kDisketteFnVerify = 4;
inline constexpr uint8_t kDisketteFnFormat = 5;

// Status bytes (they can combine by OR).
inline constexpr uint8_t kDisketteOk = 0x00;
inline constexpr uint8_t kDisketteBadRequest = 0x01;
inline constexpr uint8_t kDisketteNoAddressMark = 0x02;
inline constexpr uint8_t kDisketteWriteProtected = 0x03;
inline constexpr uint8_t kDisketteSectorNotFound = 0x04;
inline constexpr uint8_t kDisketteMediaChanged = 0x06;
inline constexpr uint8_t kDisketteDmaOverrun = 0x08;
inline constexpr uint8_t kDisketteDmaBoundary = 0x09;
inline constexpr uint8_t kDisketteCrcError = 0x10;
inline constexpr uint8_t kDisketteControllerFailure = 0x20;
inline constexpr uint8_t kDisketteSeekFailure = 0x40;
inline constexpr uint8_t kDisketteTimeout = 0x80;

struct diskette_request {
    uint8_t function;
    uint8_t drive;     // 0 to 3 (A: = 0, B: = 1)
    uint8_t head;
    uint8_t cylinder;  // as written in the sectors' ID fields
    uint8_t sector;    // first sector number
    uint8_t count;     // sectors
    // count * 512 bytes, also for a format, whose buffer starts with the
    // C, H, R, N fields of the track's sectors.  The whole buffer must lie
    // inside one 64 KB page of physical memory (else status 0x09).
    uint8_t* buffer;
};

// Runs one request to its end.  Returns the status (0 = success) and, for
// read, write and verify, stores the sectors moved in *sectors when given:
// the sectors from the first one up to where the controller stopped,
// counted through head 0, head 1 and on to the next cylinder as the
// multi-track commands run.
uint16_t diskette_call(diskette_request request, uint8_t* sectors = nullptr);

// The same request given field by field, as the block layer issues it.
uint16_t diskette_call(int function, int drive, int head, int cylinder, int sector,
                       int count, uint8_t* buffer);
