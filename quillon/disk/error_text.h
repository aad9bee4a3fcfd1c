// Error texts and the critical-error handler.
//
// An operation that fails leaves its code in error_code (error_code.h); the
// code that tells the user builds the one-line text here: the operation's
// words and the cause, which is the run-time library's text for errno
// (strerror) for DOS work and the words for the diskette status byte
// (work_disk.last_status) for RT-11 disk work.  The words themselves are
// the engine's (rt11/rt_error.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt11/image_detect.h"

// The text for the current error_code, last_status and errno, e.g. "RT:
// Disk reading: Requested track not found".  Codes without text read " No
// errors or unknown error! ".
std::string error_text();

// The text of a box for the image file `name` that did not open as a
// container (rt_container_error_text: the file, the offset, what is
// wrong), a blank at each end.  When it would not fit the screen's width,
// the file's folders give way to "..." in front of its own name, and then
// the text's end to "...".
std::string container_error_box_text(const std::string& name, const RtContainer& container, const RtError& error);

// The Retry/Abort box, centred, with the text: 1 for "[ Retry ]", 2 for
// "[ Abort ]" or ESC.
int ask_retry_abort(std::string_view text);

// The words DOS gives a critical error code (0 "write protect" .. 15
// "invalid disk change"); codes outside the table read "unknown error".
std::string_view critical_error_words(int dos_code);

// Shows the critical error in a Retry/Abort box: "Device error" for a
// device that is not a disk (bit 15 of device_word), else "Error: %s on
// drive %c" with the words for dos_code and the drive letter in the low
// byte of device_word.  Either answer lets the failing request return as
// failed; the operation that made it then reports its own error.  The
// viewport in force before the box is in force again afterwards, since the
// box comes up in the middle of whatever the program was drawing.
void critical_error_handler(int dos_code, uint16_t device_word);

// Installs critical_error_handler as the platform's critical-error hook;
// called once at start-up.
void install_critical_error_handler();
