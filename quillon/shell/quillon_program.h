// The file manager from start to end, on an open screen backend.
#pragma once

#include "quillon/shell/command_line.h"

// Start-up, the main loop, the stop sequence and the two-line sign-off on
// standard output.  Returns the exit status: 0 after a normal end and
// after ESC at the welcome window.
int quillon_program(const CommandLine& line);

// The sign-off written after a normal end.
extern const char* const kSignOff;
