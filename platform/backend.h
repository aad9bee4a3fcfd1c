// The seam between the services of video.h, keyboard.h and clock.h and the
// backend that serves them (the terminal or the headless one).  Each backend
// fills one table of functions; opening it makes that table current.
//
// Internal to the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/clock.h"

namespace platform {

struct Backend {
    int (*mode)();
    void (*flush)();
    // True while the terminal shows something else than the program's
    // screen (a request to be made larger), as of the last flush: keys
    // typed now act on nothing the user can see.
    bool (*screen_hidden)();
    void (*repaint_all)();
    void (*beep)();
    // Moves input that has arrived into the key buffer (key_buffer_push),
    // waiting up to wait_ms milliseconds when there is none (0: a look
    // that does not wait).  A break or a new terminal size ends the wait
    // at once.
    void (*pump)(int wait_ms);
    // Moves the input that has already arrived into the key buffer, for a
    // flush that discards what was typed ahead; never waits.
    void (*collect)();
    uint8_t (*shift_flags)();
    // Whether shift_flags follows the keys while they are held.  Holding
    // a shift key sends nothing, so only a look at the flags tells.
    bool (*shift_flags_live)();
    DateTime (*now)();
    // Milliseconds from now until the minute of `now` changes.
    int (*ms_to_next_minute)();
    // Gives the terminal back; safe to call again.
    void (*close)();
};

// The current backend, or null before one is opened.
const Backend* backend_current();
void backend_install(const Backend* backend);

// Closes the current backend, if any, and forgets it.
void backend_close();

// The BIOS type-ahead buffer: bytes as key_read hands them out.
void key_buffer_push(uint8_t byte);
bool key_buffer_empty();
std::size_t key_buffer_size();
void key_buffer_clear();

// Ctrl-Break: noted here (also from a signal handler), acted on from the
// program's normal flow by break_dispatch, which is true when it ran the
// program's handler (and the handler returned).
void break_request(int signal_number);
bool break_dispatch();
// Forgets a pending break that came from SIGINT (a Ctrl-C that belonged to
// a shell running in the foreground), keeping a SIGTERM or SIGHUP.
void break_discard_interrupt();
// True while a break waits for break_dispatch.
bool break_waiting();
// Ends the program the way the signal would have (status 128 + its number),
// with the terminal given back first: what a break comes to when no
// handler takes it.
[[noreturn]] void break_end_program(int signal_number);

// The host's local date and time, clamped as below.
DateTime date_time_host();
// Milliseconds until the host's local time reaches its next minute.
int ms_to_next_minute_host();

// A date and time clamped to what DOS can hold (1980..2099).
DateTime date_time_clamped(int year, int month, int day, int hour, int minute, int second);

}  // namespace platform
