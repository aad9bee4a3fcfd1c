// The welcome window shown once at start-up, before the panels.
#pragma once

// Shows the window and reads one key with the plain console read (no
// clock, no flush of keys typed ahead), then closes it.  -1 for ESC, 1 for
// Space (the floppy options follow), 0 for any other key; an extended key
// counts as any other key.
int show_welcome();
