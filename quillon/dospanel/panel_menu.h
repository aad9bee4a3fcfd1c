// The F2 menu that both panels share: the sort order and the file mask.
#pragma once

// Shows the menu of the RT panel (kPanelRt, at row 3, column 5) or the
// DOS panel (kPanelDos, at row 3, column 55).  "Unsorted", "Sort by
// Name", "Sort by Size" and "Sort by Time" choose the sort mode; " File
// filter... " asks for a mask of up to 15 characters, and an empty answer
// or ESC there gives "*.*".  Returns 1 when a mask was entered (the sort
// mode stays) or the sort mode changed, so that the caller reloads the
// panel; 0 otherwise, ESC in the menu included.
int panel_menu(int panel);
