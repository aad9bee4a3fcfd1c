// The terminal backend's shared state, split over the terminal_*.cpp files:
// console (open, close, signals), output (cells to ncursesw), input (bytes
// from /dev/tty to keys) and share (the video memory a child program maps).
//
// Internal to the platform layer.
#pragma once

#include <curses.h>
#include <termios.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/screen_memory.h"

namespace platform {

struct TerminalState {
    bool open = false;
    bool suspended = false;
    bool child = false;        // drawing over a parent program's screen
    int fd = -1;               // the controlling terminal, /dev/tty
    std::FILE* stream = nullptr;
    SCREEN* screen = nullptr;
    bool utf8 = false;         // the locale's character set is UTF-8
    int mode = 3;              // 3 colour, 7 monochrome
    bool bright_colours = false;  // 16 foreground colours as real colours
    bool wide_pairs = false;   // one colour pair per attribute, pair 0 unused
    bool linux_shift_state = false;  // the console reports modifier keys

    // What the terminal shows, to send only changed cells.
    uint8_t shown[kVideoBytes] = {};
    bool repaint = true;       // the terminal's contents are unknown
    int shown_rows = 0;        // terminal size the picture was drawn for
    int shown_columns = 0;
    int shown_cursor = -2;     // last cursor visibility sent (0, 1), -2 unknown
    bool size_request = false;  // the terminal shows the request for a larger one

    std::string input;         // bytes read and not yet decoded

    struct termios saved_modes {};  // the modes found at open, for fatal exits
    bool saved_modes_valid = false;
    std::string fatal_restore;  // bytes that put the terminal back when dying
};

TerminalState& terminal();

// Whether the terminal description of TERM can be loaded for fd.  Checked
// before newterm, which on an unknown type fails only after allocating
// what it never frees.
bool terminal_type_known(int fd);

// Set from signal handlers, read in the normal flow.
extern volatile std::sig_atomic_t terminal_resized;

// A signal handler's call that ends a wait for input at once (the wait
// would otherwise sleep on, when the signal came just before it began).
// Made ready by terminal_wake_open before the handlers are installed.
void terminal_wake_open();
void terminal_wake_from_signal();
// The descriptor a wait for input watches for that call, -1 for none; and
// taking in what it holds once the wait has ended.
int terminal_wake_descriptor();
void terminal_wake_clear();

// Output.
void terminal_output_init();  // colours and attributes, after newterm
void terminal_flush();
bool terminal_screen_hidden();
void terminal_repaint_all();
void terminal_beep();

// Input.
void terminal_pump(int wait_ms);
void terminal_collect();
uint8_t terminal_shift_flags();
bool terminal_shift_flags_live();
bool terminal_probe_shift_state();

// The screen record a child program can map: create it in a parent,
// attach to the parent's in a child.  Both return null on failure.
ScreenMemory* terminal_share_create();
ScreenMemory* terminal_share_attach();
// Whether the environment names the parent's screen, and naming ours for
// children (withdrawn while a shell has the terminal).
void terminal_share_publish(bool publish);

}  // namespace platform
