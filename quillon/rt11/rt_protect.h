// Protecting files of the RT panel against deletion, or taking the
// protection away: the selected files, or the file under the cursor when
// nothing is selected, as the other file commands pick them.
#pragma once

// Sets (`protect` 1) or clears (0) the protection of the picked files.  A
// read-only disk is refused first; a selection is confirmed with
// "Protect: n file(s) selected" (or "Unprotect: ...").  The change goes
// through the change guard: the directory is read again and every file
// found again by what it was, or nothing is written.  A file that cannot
// be changed is reported and the batch goes on.  1 when the directory was
// read again (the key loop then reloads both panels), 0 when nothing was
// done.
int rt_protect_files(int current, int count, int protect);
