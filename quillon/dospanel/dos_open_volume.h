// Enter on a file of the DOS panel: a file that holds an RT-11 volume
// becomes the work disk.
#pragma once

// When entry `line` (of `count`) is a file that holds an RT-11 volume
// (image_holds_volume), it becomes the work disk as "--File--" with its
// full path makes it, a partitioned disk's partition asked for in the
// partition menu: 1, and the caller loads the RT panel from it and makes
// that panel active.  ESC in the partition menu, any other file, a
// directory or a line outside the listing: 0, and nothing changes - no
// box, no buzz - except for a file that is no well-formed container (an
// ImageDisk image cut short, say), which gets the error box naming the
// file and the offset.
int dos_open_volume(int line, int count);
