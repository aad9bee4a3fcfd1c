// The clock near the top right corner of the screen: "HH:MM" in columns
// 74-78 of row 2, black on white, with a blinking colon.  Redrawn when the
// minute changes; not clipped to the viewport, so a window opened over it
// hides it and gives it back with its background.
#pragma once

// Draws the clock when it has not been drawn yet or the time (hour and
// minute) differs from the last drawing.
void clock_update();

// Makes the next clock_update draw, whatever the time (after something
// wrote over the whole screen).
void clock_invalidate();
