// The main loop: the two panel key loops take turns until the user
// confirms the quit question.
#pragma once

// Starts with the DOS panel active.  Tab hands over to the other panel;
// F10 in either asks " Quit " / "       Quit Quillon?      ".  Yes ends
// the loop; No or ESC makes the DOS panel active again, whichever panel
// asked.  An empty listing is read again each time its panel becomes
// active.
void main_loop(int& dos_count, int& rt_count);

// The quit question; true for Yes.
bool ask_quit();
