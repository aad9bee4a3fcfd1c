// Enter on a file of the DOS panel: a file that holds an RT-11 volume
// becomes the work disk.
#pragma once

// When entry `line` (of `count`) is a file whose RT-11 directory loads, it
// becomes the work disk as "--File--" with its full path makes it: 1, and
// the caller loads the RT panel from it and makes that panel active.  Any
// other file, a directory or a line outside the listing: 0, and nothing
// changes - no box, no buzz.
int dos_open_volume(int line, int count);
