// Reading the current DOS directory into the panel's entries and lines.
//
// The directory is always the process's current directory on the current
// drive; the listing is read again after every change.
#pragma once

#include <string>

// Reads every entry of the current directory that matches the mask into
// dos_panel.entries, "." left out and ".." kept and put first, as DOS
// gives it, then sorts them by the panel's sort mode.  Returns the number
// read.  Failures set error_code: 5 when the search finds nothing (0
// entries; errno ENOENT when nothing matched, another errno when the
// directory cannot be read), 8 when memory runs out - with no record (0
// entries), or part-way: `cut` is then set and the entries read so far
// stay, in directory order.
//
// The mask is a name pattern only: any drive or directory part typed into
// it is dropped, so that the listing always shows the current directory,
// whose names every command takes relative to it.
int dos_read_directory(const std::string& mask, bool& cut);

// Reads the directory with the panel's mask and formats one line per
// entry into dos_panel.line_text.  A listing cut short by memory is
// reported once in an error box.  Clears the selection.  Returns the
// number of lines, or -1 with error_code 8 when not even the first line
// could be formatted.
int dos_build_lines();

// dos_build_lines with Retry/Abort on failure.  Stores the number of
// lines in count, and shows the path line; after Abort count is -1 and the
// path line is blank.
void dos_reload(int& count);

// Whether the directory `name` (relative to the current one) can be
// listed: 0, or -1 with error_code 5 and errno telling why.  A directory
// that holds nothing can be listed.  The panel is left as it is, so that
// a folder the user cannot read is refused before the listing shown is
// given up.
int dos_check_directory(const std::string& name);
