// The program's one error number.  An operation that fails stores one of
// the codes below here and returns -1; the message boxes turn the code into
// words.  Codes 1 and 3 have words but no operation sets them.
#pragma once

inline constexpr int kErrNone = 0;              // none, or stopped by the user
inline constexpr int kErrDosRead = 1;           // DOS file read
inline constexpr int kErrTooManyDosFiles = 2;   // too many DOS files
inline constexpr int kErrDriveNotReady = 3;     // drive not ready
inline constexpr int kErrDosWrite = 4;          // DOS file write
inline constexpr int kErrDosDirRead = 5;        // DOS directory read
inline constexpr int kErrRtWrite = 6;           // RT-11 block write
inline constexpr int kErrRtRead = 7;            // RT-11 block read
inline constexpr int kErrMemory = 8;            // memory exhausted
inline constexpr int kErrRtDirectory = 9;       // inconsistent RT-11 directory
inline constexpr int kErrRtTooManyEntries = 10; // too many RT-11 entries

extern int error_code;
