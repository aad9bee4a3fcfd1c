// The RT panel's selection keys: Ins on one line, "+" and "-" on all of
// them, each with the question the user answers first.
#pragma once

// Ins: toggles the line when it is a file of the listing (a free area, or
// an index outside lines 0 .. count - 1, is left alone).  The caller moves
// the cursor one line down either way.  1 when the selection changed.
int rt_toggle_selection(int line, int count);

// "+": asks " Select " / "    Select all files?    " and on Yes selects
// every file among lines 0 .. count - 1.  1 after Yes, else 0.
int rt_ask_select_all(int count);

// "-": asks " Unselect " / "   Unselect all files?   " and on Yes clears
// the selection.  1 after Yes, else 0.
int rt_ask_clear_selection();
