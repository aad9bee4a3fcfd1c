// The viewer loop: 16 lines of the help text at a time, moved by the
// cursor keys, PgUp, PgDn, Home and End until ESC.
#pragma once

#include <cstdint>

#include "qlview/help_text.h"

struct HelpView {
    const HelpText* text = nullptr;
    int top = 0;        // line shown on text row 0; 0 <= top <= max(0, count - 16)
    int thumb_row = 4;  // row of the scroll bar's thumb
};

// Draws the scroll bar and the first 16 lines into the open help window
// (the viewport) and sets top to 0.
void help_view_start(HelpView& view);

// Acts on one extended key by its scan code.  A key that would move past
// either end does nothing; a key the viewer does not know buzzes.
void help_view_scan(HelpView& view, uint8_t scan);

// Starts the view and reads keys until ESC; every other plain key buzzes.
void help_view_run(HelpView& view);
