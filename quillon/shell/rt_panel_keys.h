// The RT panel's key loop.
#pragma once

struct PanelCursor;

// Runs until Tab (returns 1: the DOS panel's turn) or F10 (returns 0: the
// quit question).  Both counts are the main loop's and are updated in
// place by the reloads; the RT count comes first.  While the loop runs the
// key bar follows the Alt key.
int run_rt_panel(int& rt_count, int& dos_count);

// The common ending of the commands that may have changed either side:
// the DOS listing read again and drawn plain, the RT directory read
// again from the disk, its selection cleared, and the RT panel redrawn.
void reload_both_panels(PanelCursor& cursor, int& rt_count, int& dos_count);
