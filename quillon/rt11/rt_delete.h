// Deleting a file of the RT-11 volume: its entry becomes an empty area of
// the same size in the same place, joined with the empty areas beside it
// in its segment.  Joining moves the entries behind, so the file is found
// again by what it is (name, extension, first block, length) in the
// directory the engine keeps current, never by the line's old position:
// a batch deletes line after line of one picture.
#pragma once

struct RtLine;

// 0 when the file was deleted, or when it is protected and the user chose
// to keep it; -1 for a free area, a directory that no longer holds the
// file, or a failed write (error_code 6).
int rt_delete_entry(const RtLine& line);
