// Opening and closing the screen backend, handing the terminal to a shell,
// and the Ctrl-Break hook.
//
// Two backends serve video.h, keyboard.h and clock.h: the terminal (the
// controlling terminal /dev/tty through ncursesw, in its alternate screen)
// and the headless one of headless.h for tests.  Exactly one is open at a
// time.
#pragma once

namespace platform {

// Opens the terminal backend.  When the environment names the video memory
// of a parent program (a child started from inside the parent's screen),
// it attaches to that memory and draws over the parent's screen without
// clearing it.  Returns 0, or -1 when there is no usable terminal.
//
// A program that opens the terminal on its own names its video memory in
// the environment variable QUILLON_SCREEN_FD (an inherited descriptor of a
// memory file), so every program it starts while it holds the terminal can
// attach.  A child's console_close gives back the terminal modes but stays
// in the alternate screen; when the child has ended, the parent calls
// video_repaint_all so that its next flush draws the whole screen again.
int console_open_terminal();

// Gives the terminal back: leaves the alternate screen, shows the cursor,
// restores the terminal modes.  Safe to call twice and from the exit path
// of a fatal error.
void console_close();

// Hands the terminal to an interactive child (the shell): the user's own
// screen and terminal modes come back, and the video memory is no longer
// named in the environment (the shell's programs must not draw on it).
// console_resume takes the terminal again and repaints the whole screen at
// the next flush; a Ctrl-C typed while the shell ran is not a break for us.
void console_suspend();
void console_resume();

// Ctrl-Break.  The handler runs when the user types Ctrl-C, and when the
// program gets SIGINT, SIGTERM or SIGHUP; it runs in the program's normal
// flow (from the next key poll or read), never inside a signal handler,
// and need not return.  Without a handler a break ends the program with
// the terminal restored.  When the terminal goes away (hang-up), the
// handler gets its break; should the program then still wait for a key,
// it ends there with the terminal restored and status 128 + SIGHUP.
using BreakHandler = void (*)();
void set_break_handler(BreakHandler handler);

}  // namespace platform
