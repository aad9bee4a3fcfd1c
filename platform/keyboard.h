// The keyboard as the PC BIOS and DOS console input give it.
//
// Keys arrive as bytes: the character code of a plain key, or 0 followed by
// the BIOS scan code for an extended key (F1-F10 0x3B-0x44, Alt-F1-Alt-F10
// 0x68-0x71, Home 0x47, Up 0x48, PgUp 0x49, Left 0x4B, Right 0x4D, End 0x4F,
// Down 0x50, PgDn 0x51, Ins 0x52, Del 0x53).  Ctrl-C is not a key: it is
// the Ctrl-Break of console.h.
//
// Only keys typed on the program's screen come out.  While the terminal
// shows something else (too small, it asks to be made larger), no key
// does: what is typed then is dropped, and the polls below find nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr uint8_t kScanF1 = 0x3B;
inline constexpr uint8_t kScanF10 = 0x44;
inline constexpr uint8_t kScanAltF1 = 0x68;
inline constexpr uint8_t kScanAltF10 = 0x71;
inline constexpr uint8_t kScanHome = 0x47;
inline constexpr uint8_t kScanUp = 0x48;
inline constexpr uint8_t kScanPgUp = 0x49;
inline constexpr uint8_t kScanLeft = 0x4B;
inline constexpr uint8_t kScanRight = 0x4D;
inline constexpr uint8_t kScanEnd = 0x4F;
inline constexpr uint8_t kScanDown = 0x50;
inline constexpr uint8_t kScanPgDn = 0x51;
inline constexpr uint8_t kScanIns = 0x52;
inline constexpr uint8_t kScanDel = 0x53;

// DOS input status for a program that waits for a key: true when a byte
// waits.  Flushes the screen first.  When nothing is there it sleeps until
// a key comes, a break or a new terminal size arrives (each acted on
// before it returns), or wait_ms milliseconds pass; 0 looks without
// sleeping.  So a loop of these sleeps while nobody types and wakes only
// when something happens or its own time is up.
bool key_available(int wait_ms);

// Whether a byte waits, for work that looks between its steps whether the
// user typed something (ESC to stop it).  Flushes the screen first, like
// key_available, but never sleeps, so that looking between the files of a
// long copy costs nothing.
bool key_pressed();

// DOS console input without echo: the next byte (sleeps until one comes).
// After a 0 the next call gives the scan code.
uint8_t key_read();

// How many times so far the keyboard has slept waiting for input (or,
// headless, would have): what a program that should not wait, or should
// wake seldom, is measured by.
std::size_t key_waits();

// Discards every key typed ahead and not yet read (the BIOS type-ahead
// buffer flush): the keys typed while the program was busy.  The rest of
// a burst of keys that arrived together (a paste) and of which the program
// has read the first is one typing for the prompt it showed, and stays.
void keyboard_flush();

// BIOS keyboard shift flags.  Bit 3 (0x08) is Alt held, reported where the
// terminal can tell (the Linux console); elsewhere it stays 0.
uint8_t shift_flags();

// Whether shift_flags follows the keys as they are held (the Linux
// console).  Holding a key sends nothing, so a program that shows what is
// held must look at the flags now and then while it waits.
bool shift_flags_live();

inline constexpr uint8_t kShiftAlt = 0x08;

}  // namespace platform
