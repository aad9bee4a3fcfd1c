// Starting the user's shell (F9), the help viewer (F1) and the floppy
// format and dump programs (Alt-F8, Alt-F7), and waiting for each.  None
// of them returns a result and none looks at the exit status of what it
// started; what the key loop does afterwards is the key loop's affair.
// The paths come from program_paths (program_paths.h).
#pragma once

// The shell on the user's own screen, after "Type EXIT to return to
// QUILLON..." on standard output; afterwards the program's screen is back
// exactly as it was.  Without memory for the screen copy: an error box and
// nothing else.
void run_shell();

// The help viewer over the program's screen, with "-bw" in monochrome.
// When the viewer is not there: "Not found Quillon' HELP program".
void run_help();

// The format and dump programs for the floppy work disk.  When the program
// is not there: "Not found Quillon' FORMAT program" (or DUMP).  Called only
// while the work disk is a floppy.
void run_format();
void run_dump();
