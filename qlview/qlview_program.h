// The help viewer as a program: command line, loading the help file, the
// window and the viewer loop, and the exit that leaves the screen and the
// cursor as they were found.
//
// The viewer draws over whatever the screen shows (the file manager's
// panels when it is started from there) and saves only what its own
// windows cover.
#pragma once

#include <string>
#include <vector>

// Runs the viewer on the open screen backend.  `words` are the arguments
// after the program's name, `program_directory` the viewer's own
// directory.  Returns the exit status: 0 after ESC, 1 after an error
// message.  Installs the Ctrl-Break handler while the help window is open
// and removes it again.
int qlview_program(const std::vector<std::string>& words,
                   const std::string& program_directory);

// What Ctrl-Break does while the help window is open, short of ending the
// program: the buzz, the help window closed, the cursor's shape and place
// restored.
void qlview_break_cleanup();

// The Ctrl-Break handler: the cleanup, then the terminal is given back and
// the program ends with status 0.
[[noreturn]] void qlview_on_break();
