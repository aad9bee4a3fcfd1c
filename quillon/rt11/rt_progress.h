// The lines long work writes into the progress box its command opened:
// a copy's "to" on the box's row 4 and its destination on row 5, or how
// far work over many files is on row 4 and the file it turns to on row 5;
// all centred.
#pragma once

#include <cstdint>
#include <string>

// Writes into the viewport (the open progress box).  A destination too
// wide for the box keeps its end, behind "...", so the file name shows.
void rt_show_progress_target(const std::string& destination);

// "n of m file(s) <done>" on row 4, over whatever a longer count left there.
void rt_show_progress_count(uint32_t done, uint32_t total, const std::string& what);

// The file such work turns to, on row 5, over whatever a longer name left
// there.
void rt_show_progress_name(const std::string& name);
