// Keys for the recoder: the one-key waits of its windows, the ESC test
// during a conversion, and Ctrl-Break (Ctrl-C, or a signal that ends the
// program), which stops a conversion the way ESC does so that no file is
// left half written.
#pragma once

namespace xlat {

inline constexpr int kKeyEscape = 27;

// The break handler the program installs; it only notes the break.
void xlat_break_handler();
bool xlat_break_requested();
void xlat_break_reset();

// Waits for one key (an extended key's scan code is read with it).
// Returns the key, or -1 when a break ended the wait.
int xlat_wait_key();

// Reads a key if one is waiting: true when it was ESC, or when a break
// came.  Other keys are discarded.
bool xlat_stop_requested();

}  // namespace xlat
