// Deleting a file of a volume: its entry becomes an empty area of the same
// size in the same place.  Neighbouring free areas are not merged, so no
// entry moves and the positions of the other entries stay valid.
#pragma once

#include <cstdint>

#include "rt11/rt11_format.h"
#include "rt11/rt_volume.h"

// The file entry at `position` (from 1) of the loaded segment in slot
// `segment`.  0 with the entry; -1 with code 9 when the slot is not loaded
// or no file is there (the directory no longer holds it where a listing
// said).
int rt_file_entry_at(RtVolume& volume, uint16_t segment, uint16_t position, RtDirEntry& entry, RtError& error);

// Makes that file's entry exactly "empty" (the protection bit goes with
// the file; name, length and date stay, so the blocks behind keep their
// place) and writes its segment.  0; or -1 with code 9 (no file there) or
// 6 (the write failed).  Whether a protected file may go is the caller's
// question.
int rt_delete_file(RtVolume& volume, uint16_t segment, uint16_t position, RtError& error);
