// What every operation that changes a volume does first, once for all
// front ends: a read-only device refuses at once, the device's advisory
// lock is taken so that no other program of this system writes it at the
// same time, and the directory is read again from the device, so that the
// change rests on what is there now and never on an older picture.
#pragma once

#include "rt11/rt_volume.h"


// 0 with the lock held (when the device has one) and the directory
// loaded; -1 with code 6 and status 0x03 (read-only), 12 (locked
// elsewhere), 4 with errno (the lock failed for another cause: the image
// file is gone), or the load's error (the lock is given back then).
int rt_begin_change(RtVolume& volume, RtError& error);

// The same without the load, for an operation that writes a new directory
// whatever the old one holds (initializing).
int rt_begin_change_unloaded(RtVolume& volume, RtError& error);

// Ends the change: the device's flush makes what it wrote lasting (an
// ImageDisk image rewrites its file while the lock is still held), then
// the lock is given back, whatever the flush did.  0; or -1 when the flush
// failed, with its error in `error` when one is given (the writes stay
// held by the device, and a later flush tries again).
int rt_end_change(RtVolume& volume, RtError* error = nullptr);
