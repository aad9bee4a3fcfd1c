// Protecting a file of a volume against deletion, or taking the
// protection away: the protection bit (bit 15) of the file's status word,
// nothing else.  No entry moves.
#pragma once

#include "rt11/rt_file_ref.h"
#include "rt11/rt_volume.h"

// Sets (`protect` true) or clears the file's protection bit in the loaded
// directory and writes the block of its segment that holds the status
// word; a file already so writes nothing.  0; or -1 with code 9 (the
// loaded directory holds no such file) or 6 (the write failed; the loaded
// segment is then as it was).
int rt_set_protection(RtVolume& volume, const RtFileRef& file, bool protect, RtError& error);
