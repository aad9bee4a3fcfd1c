// The DOS critical-error hook.  A file service that meets a device-level
// failure (an I/O error, no medium, a read-only file system) calls the
// handler with the DOS error code and device word, then fails as an
// ordinary call would; other failures only fail.  errno keeps the cause.
#pragma once

#include <cstdint>

namespace platform {

// dos_code: 0 write protect, 2 drive not ready, 10 write fault, 11 read
// fault, 12 general failure, ...  device_word: bit 15 set for a non-disk
// device, else the low byte is the drive number (0 = A:).
using CriticalErrorHandler = void (*)(int dos_code, uint16_t device_word);

void set_critical_error_handler(CriticalErrorHandler handler);

// The DOS critical-error code for a failed call's errno, or -1 when the
// failure is an ordinary one (no such file, access denied, disk full...).
// EROFS is a write protect, ENOMEDIUM a drive not ready, EIO a read or
// write fault, EMEDIUMTYPE an unknown media type.
int critical_code_of(int error, bool writing);

// Called by the services right after a failed call: when errno is a
// device-level failure on `drive`, the handler runs with its code.  errno
// is the same afterwards.
void report_device_failure(int drive, bool writing);

}  // namespace platform
