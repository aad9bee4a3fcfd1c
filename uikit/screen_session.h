// Full-screen operation of the file manager: screen_open takes the
// terminal and saves the user's screen, cursor position and cursor shape;
// screen_close gives all three back.  Also used around the interactive
// shell: close, run the shell, open again.
#pragma once

// Saves the user's screen and cursor, hides the cursor, makes the whole
// screen the viewport and clears it.  When the copy cannot be allocated it
// writes "Fatal error: ..." to the standard error stream and ends the
// program with status 1, before anything is drawn.
void screen_open();

// Only after screen_open: clears the screen, puts the saved screen back,
// restores the cursor shape and position, and hands the terminal back to
// the user's shell screen.
void screen_close();
