// The lines a copy writes into the progress box its command opened: "to"
// on the box's row 4 and the copy's destination on row 5, both centred.
#pragma once

#include <string>

// Writes into the viewport (the open progress box).  A destination too
// wide for the box keeps its end, behind "...", so the file name shows.
void rt_show_progress_target(const std::string& destination);
