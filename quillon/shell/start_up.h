// The file manager's start-up, from the command line to the first panel
// listings, in the order the rest of the program relies on.
#pragma once

#include "quillon/shell/command_line.h"

// What start_up leaves for the caller.
inline constexpr int kStartPanels = 0;     // the panels are up: run the main loop
inline constexpr int kStartWelcomeEsc = 1; // ESC at the welcome window: the screen is given back, end with status 0

// Reads the command line, takes the screen (a screen copy that cannot be
// allocated ends the program with "Fatal error" and status 1), reads the
// options, shows the welcome window, draws the panels and the title,
// installs the critical-error and Ctrl-Break handlers and the key-wait
// hooks, lists the DOS directory and asks for the work disk.  Both counts
// are set (-1 for a listing not loaded).
int start_up(const CommandLine& line, int& dos_count, int& rt_count);
