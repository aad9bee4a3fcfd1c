// Leaving the file manager: the normal stop sequence and Ctrl-Break.
#pragma once

// Closes the panel windows (a window never opened is passed over), gives
// the diskettes back to the machine's service with their media state as
// found, and gives the user's screen and cursor back.
void stop_program();

// The Ctrl-Break handler (also Ctrl-C, SIGTERM and SIGHUP): the buzz, the
// stop sequence, and the program ends with status 0 without the sign-off.
[[noreturn]] void on_ctrl_break();
