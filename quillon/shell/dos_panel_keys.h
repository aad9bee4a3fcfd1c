// The DOS panel's key loop.
#pragma once

// Runs until Tab (returns 1: the RT panel's turn) or F10 (returns 0: the
// quit question).  Enter on a file that holds an RT-11 volume opens it as
// the work disk, loads the RT panel and returns 1 as Tab does.  Both counts are the main loop's and are updated in
// place by the reloads; the DOS count comes first.  The cursor starts on
// the first line.
int run_dos_panel(int& dos_count, int& rt_count);

// Enter on a directory line: goes into it (".." goes up) and reads the
// listing; 1 then.  A directory whose listing is empty under the mask
// gives the empty panel no room to stand in, so the panel goes straight
// back up.  A directory that cannot be read is reported in the DOS error
// box and not entered: 0, with the listing, its selection and the
// current directory as they were.
int dos_enter_directory(int line, int& dos_count);
