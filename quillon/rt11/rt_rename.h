// Renaming the file under the RT panel's cursor: an input line holding its
// name as the panel shows it, and the new name written into its entry.
#pragma once

// The name asked for in the " Rename " input line (at most ten characters:
// "NAME.EXT"; lower case stands for upper case).  ESC, an empty line or
// the name unchanged: nothing happens.  A read-only disk is refused before
// the question.  The rename goes through the change guard: the directory
// is read again and the file found again by what it was; a name another
// file has, or one that is no RT-11 file name, is refused with the
// engine's words and nothing is written.  1 when the directory was read
// again (the key loop then reloads both panels), 0 when nothing was done
// (no lines, a free area under the cursor, declined).
int rt_rename_cursor_file(int current, int count);
