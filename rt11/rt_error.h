// Errors of the engine, as values.
//
// Every operation that can fail returns 0 or -1 and fills an RtError: the
// program's error code (the same numbers the panels have always shown:
// 6 block write, 7 block read, 9 inconsistent directory, ...), the
// diskette status of the failing floppy request (or the status a device
// reports as a floppy would: 0x03 write protected, 0x40 outside the disk),
// and the system's errno for file work.  rt_error_text makes the one-line
// text a front end shows.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kRtErrNone = 0;              // none, or stopped by the user
inline constexpr int kRtErrDosRead = 1;           // file read (host side)
inline constexpr int kRtErrTooManyDosFiles = 2;   // too many host files
inline constexpr int kRtErrDriveNotReady = 3;     // drive not ready
inline constexpr int kRtErrDosWrite = 4;          // file write (host side)
inline constexpr int kRtErrDosDirRead = 5;        // folder read (host side)
inline constexpr int kRtErrWrite = 6;             // RT-11 block write
inline constexpr int kRtErrRead = 7;              // RT-11 block read
inline constexpr int kRtErrMemory = 8;            // memory exhausted
inline constexpr int kRtErrDirectory = 9;         // inconsistent RT-11 directory
inline constexpr int kRtErrTooManyEntries = 10;   // too many RT-11 entries
// The engine's own codes, beyond the ten the panels have always had.
inline constexpr int kRtErrSegmentFull = 11;      // every allotted directory segment in use
inline constexpr int kRtErrBusy = 12;             // the device's lock is held by another program
inline constexpr int kRtErrNoRoom = 13;           // no free area large enough for a file
inline constexpr int kRtErrSourceEnded = 14;      // a file's data ended before its size
inline constexpr int kRtErrBadImage = 15;         // an image file that is no well-formed container
inline constexpr int kRtErrNameTaken = 16;        // another file has the new name
inline constexpr int kRtErrBadName = 17;          // the new name is no RT-11 file name

// Diskette statuses the engine's own devices report.
inline constexpr uint16_t kRtStatusBadRequest = 0x01;      // a request no device can take
inline constexpr uint16_t kRtStatusWriteProtected = 0x03;  // a read-only device
inline constexpr uint16_t kRtStatusSectorNotFound = 0x04;  // no such sector on the track
inline constexpr uint16_t kRtStatusBadCrc = 0x10;          // the sector's data was read with an error
inline constexpr uint16_t kRtStatusOutsideDisk = 0x40;     // a block outside the device

struct RtError {
    int code = kRtErrNone;
    uint16_t status = 0;  // diskette status of a failed block request
    int sys_errno = 0;    // errno of a failed host file request
};

// How a device refuses a request: `error` holds the code and the status
// alone; -1.
int rt_refuse(RtError& error, int code, uint16_t status);

// "RT: Disk reading: Requested track not found", "DOS: File writing: No
// space left on device", ...; " No errors or unknown error! " for codes
// without text.
std::string rt_error_text(const RtError& error);

// The words for a diskette status byte; "Unknown error" for any status not
// in the table.
std::string rt_status_text(uint16_t status);
