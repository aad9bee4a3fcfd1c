// Giving a file of a volume a new name.
//
// Only the entry's three name words change: no entry moves, the file's
// blocks, date and protection stay.  A protected file may be renamed (the
// protection guards against deletion only).  The new name must pack into
// Radix-50 exactly, and no other file of the volume may carry it.
#pragma once

#include <string_view>

#include "rt11/rt_file_ref.h"
#include "rt11/rt_volume.h"


// Whether `rt_name` ("NAME.EXT", or "NAME" / "NAME." without extension) is
// a file name the directory holds exactly: one to six characters, and no
// more than three after the dot, each a letter, a digit or "$" (lower case
// stands for upper case).  Blanks, a second dot and every other character
// are refused: they would pack as blanks or as the odd code, which no
// command could name again.
bool rt_is_valid_name(std::string_view rt_name);

// Renames the file to `new_name` in the loaded directory and writes the
// block of its segment that holds its name.  Renaming a file to the name
// it has writes nothing.  0; or -1 with code 17 (not a valid name), 16
// (another file has that name), 9 (the loaded directory holds no such
// file) or 6 (the write failed; the loaded segment is then as it was).
int rt_rename_file(RtVolume& volume, const RtFileRef& file, std::string_view new_name, RtError& error);
