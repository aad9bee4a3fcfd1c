// Walking the RT panel volume's loaded directory, with the panel's
// error_code convention (the engine's walk: rt11/rt_walker.h).
#pragma once

#include "rt11/rt_walker.h"

// Starts the walk again at segment 1 of the last load.
void rt_walk_restart();

// 1 with the next entry in `view`; 0 at the end of the directory
// (error_code 0) or on an inconsistency (error_code 9).
int rt_next_entry(RtEntryView& view);
