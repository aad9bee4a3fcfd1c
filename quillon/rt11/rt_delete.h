// Deleting a file of the RT-11 volume: its entry becomes an empty area of
// the same size in the same place.  Neighbouring free areas are not
// merged, so no entry moves and the positions of the other lines stay
// valid.
#pragma once

struct RtLine;

// 0 when the file was deleted, or when it is protected and the user chose
// to keep it; -1 for a free area, a directory that no longer holds the
// file where the line says, or a failed write (error_code 6).
int rt_delete_entry(const RtLine& line);
