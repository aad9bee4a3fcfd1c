// The only key wait of interactive code.  While it idles it keeps the
// clock current and runs the hooks the program installed: the file
// manager's idle pass (its drive media-state store) and its two key bars,
// switched while Alt is held.  A program that installs nothing (the help
// viewer) idles with the clock alone.
//
// Idling costs nothing: between its passes the wait sleeps until a key, a
// break or a new terminal size comes, or the clock's minute changes.
#pragma once

#include <cstdint>

using KeyWaitHook = void (*)();

struct KeyWait {
    // Set by the program while the Alt key bar should follow the Alt key.
    int alt_bar_enabled = 0;
    // The Alt bar is on the screen now.
    int alt_bar_shown = 0;
    KeyWaitHook draw_key_bar = nullptr;
    KeyWaitHook draw_alt_key_bar = nullptr;
    // Runs on every idle pass, after the clock.
    KeyWaitHook idle_pass = nullptr;
};

extern KeyWait key_wait;

void key_wait_set_key_bar_hooks(KeyWaitHook draw_key_bar, KeyWaitHook draw_alt_key_bar);
void key_wait_set_idle_hook(KeyWaitHook idle_pass);

// Discards the keys typed ahead and not yet read.
void keyboard_flush();

// Discards type-ahead, idles until a key comes, and returns its first byte:
// the character, or 0 for an extended key whose scan code read_key gives.
int ui_getkey();

// The next input byte, without echo; after ui_getkey gave 0, the scan code.
uint8_t read_key();
