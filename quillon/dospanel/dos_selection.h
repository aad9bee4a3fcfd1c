// The DOS panel's selection: one flag per entry of the listing, with the
// number of flags set and the selected files' size in 512-byte blocks kept
// beside them (dos_panel.h).  Directories are never selected.
//
// The flags belong to entry indexes, not to files: every new listing
// clears them.
#pragma once

// The entry's flag, 0 or 1; 0 for an index outside the listing.
int dos_is_selected(int line);

// 1 when the entry may be selected: an entry of the listing that is not a
// directory.
int dos_is_selectable(int line);

// Sets the flag and counts the file and its blocks (its size rounded up).
// A directory, an entry already selected or an index outside the listing
// is left alone, so the totals always match the flags.
void dos_select(int line);
// Clears the flag and uncounts it; an entry not selected is left alone.
void dos_unselect(int line);

// Selects every file among entries 0 .. count - 1 not selected yet.
void dos_select_all(int count);

// Nothing selected: every flag 0, both totals 0.
void dos_clear_selection();

// -1 when any of the entries 0 .. count - 1 is selected (a command works
// on all selected entries), else the cursor's index.
int dos_selection_target(int cursor, int count);
