// The DOS panel's commands on files and directories: make a directory
// (F7), delete (F8), and copy or move files into the RT-11 volume the RT
// panel shows (F5, F6).  Each works on the selected files, or on the entry
// under the cursor when nothing is selected; names go to the file
// services as the host's own names, relative to the current directory.
#pragma once

// Asks for a name ("Enter directory name", at most 20 characters, kept
// from one use to the next until ESC empties it) and makes the directory.
// 1 when one was made; 0 after ESC, an empty name or a failure (reported).
int dos_make_directory();

// 0 when the user declined, else 1 (the panel must be read again).  A
// file counts as deleted when it no longer exists afterwards; a directory
// must be empty to go.
int dos_delete(int cursor, int count);

// 0 when nothing was done (declined, or the entry under the cursor is a
// directory), else 1.  move 1 deletes each DOS file right after its own
// copy succeeded; a batch stops at the first file not copied, except that
// a file whose name gives no RT-11 name is only passed over.  A later file
// of the batch never replaces one the batch has written (rt_batch_names.h).
int dos_copy_to_rt(int cursor, int count, int move);
