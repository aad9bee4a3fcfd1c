// The bottom row of the file manager's screen: the key bar of the active
// panel (and the RT panel's Alt bar while Alt is held), or a prompt.
#pragma once

// Row 25 on the screen, 1-based.
inline constexpr int kKeyRow = 25;

// Blanks with attribute 0 in columns 1 to 79 of row 25; runs before every
// key bar and before the prompts other parts write there.
void clear_key_row();

// The three bars, each 78 columns from column 1: the DOS panel's, the RT
// panel's, and the RT panel's while Alt is held.  The last two are also
// the hooks the key wait calls while the Alt bar follows the Alt key.
void draw_dos_key_bar();
void draw_key_bar();
void draw_alt_key_bar();
