// Advisory locks on open files, so that two programs of this system never
// change one image at the same time.
//
// The lock belongs to the open file: it holds until it is given back or
// the file is closed, and another open of the same file (in another
// program, or in this one) cannot take it meanwhile.  Programs that do not
// ask for it are not stopped by it.
#pragma once

#include "platform/files.h"

namespace platform {

// Takes the exclusive lock without waiting: 0, or -1 with errno
// EWOULDBLOCK when another open file holds it (or the call's own errno).
int file_lock_exclusive(FileHandle file);
// Gives the lock back; nothing happens when it is not held.
void file_unlock(FileHandle file);

}  // namespace platform
