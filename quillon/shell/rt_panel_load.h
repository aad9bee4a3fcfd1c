// Loading the RT panel from the work disk into the main loop's count.
#pragma once

// choose_work_disk with the menu first when `ask` is nonzero; the count
// receives the number of lines, or -1 when the directory was not read.
void load_rt_panel(int& rt_count, int ask);
