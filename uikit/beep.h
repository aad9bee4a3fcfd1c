// The error signal of the whole system.
#pragma once

// The short error buzz: on a terminal one bell, sent at once; the program
// never waits for it.
void ui_beep();

// A buzz of `cycles` speaker toggles, low and high milliseconds each.  The
// terminal has no speaker line to toggle and no pitch to choose: any buzz
// with cycles is one bell, and a buzz of no cycles is silent.
void speaker_buzz(int cycles, int low_ms, int high_ms);
