// The program's one error number.  An operation that fails stores one of
// the codes below here and returns -1; the message boxes turn the code into
// words.  Codes 1 and 3 have words but no operation sets them.  The codes
// are the engine's (rt11/rt_error.h), so an error the engine returns is
// stored as it is.
#pragma once

#include "rt11/rt_error.h"

inline constexpr int kErrNone = kRtErrNone;                        // none, or stopped by the user
inline constexpr int kErrDosRead = kRtErrDosRead;                  // DOS file read
inline constexpr int kErrTooManyDosFiles = kRtErrTooManyDosFiles;  // too many DOS files
inline constexpr int kErrDriveNotReady = kRtErrDriveNotReady;      // drive not ready
inline constexpr int kErrDosWrite = kRtErrDosWrite;                // DOS file write
inline constexpr int kErrDosDirRead = kRtErrDosDirRead;            // DOS directory read
inline constexpr int kErrRtWrite = kRtErrWrite;                    // RT-11 block write
inline constexpr int kErrRtRead = kRtErrRead;                      // RT-11 block read
inline constexpr int kErrMemory = kRtErrMemory;                    // memory exhausted
inline constexpr int kErrRtDirectory = kRtErrDirectory;            // inconsistent RT-11 directory
inline constexpr int kErrRtTooManyEntries = kRtErrTooManyEntries;  // too many RT-11 entries

extern int error_code;
