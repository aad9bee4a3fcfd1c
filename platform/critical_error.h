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

}  // namespace platform
