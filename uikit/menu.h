// The vertical menu that calls back into its owner.
#pragma once

#include <string_view>

#include "uikit/window.h"

// Called with the menu's window and the 0-based index of the item chosen
// with Enter.  It runs while the menu is on the screen; it may open its own
// dialogs and redraw other windows.  Returning 1 keeps the menu open (the
// callback then first calls window_activate on the menu's window, so the
// menu's redraws land in it); any other value closes the menu.
using MenuCallback = int (*)(Window& menu, int item);

// Shows the items (an array ended by a null entry; padded by the caller to
// equal length, escapes allowed) at the given row and column (-1 centres)
// with item 0 selected.  Up and Down wrap around, Home and End jump to the
// ends, Enter calls the callback, ESC closes.  The effect is what the
// callback did.  An empty list shows nothing.
void ui_menu(int row, int column, std::string_view title, const char* const* items,
             MenuCallback callback);
