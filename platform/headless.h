// The headless backend: the same video memory and services with no
// terminal, for tests.  Tests queue keys, set the clock and the shift
// flags, and read back the cells.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace platform {

// Opens (or re-opens, clearing everything) the headless backend: blank
// screen of attribute 0x07, empty key queue, cursor at 0,0, shape 0x0607,
// clock at 2026-01-01 12:00:00, the given video mode.
void headless_open(int mode = 3);

// Queues key bytes as key_read will give them: plain characters as they
// are, extended keys as 0 and the scan code.  Queued keys count as typed
// while the program waits: one keystroke reaches the type-ahead buffer each
// time the program polls or waits with that buffer empty, so the flush at
// the start of a key wait never discards them.
void headless_push_keys(std::string_view bytes);
void headless_push_scan(uint8_t scan);
// Queues keys that arrive together, as a terminal gives a paste: the whole
// burst reaches the type-ahead buffer at one poll.
void headless_push_burst(std::string_view bytes);
// Keys already typed ahead (in the type-ahead buffer now): a keyboard_flush
// discards them, as it discards keys typed during a long operation.
void headless_type_ahead(std::string_view bytes);
// Queued and typed-ahead bytes not yet read.
std::size_t headless_keys_pending();

// Queues a Ctrl-Break: the break handler runs when the program next polls.
void headless_push_break();

// Whether the screen is hidden, as on a terminal too small for it that
// shows a request for a larger one instead: keys typed meanwhile reach
// the type-ahead buffer as usual, and the keyboard drops them.
void headless_set_screen_hidden(bool hidden);

void headless_set_time(const DateTime& when);
void headless_set_shift_flags(uint8_t flags);
// Whether the shift flags count as following the keys while they are held
// (keyboard.h shift_flags_live); they do unless a test says otherwise.
void headless_set_shift_flags_live(bool live);

// How long the program's last look or wait for a key would have slept with
// nothing typed (the headless backend never sleeps), in milliseconds.
int headless_last_wait_ms();

// Called whenever the program polls or waits for a key and the queue is
// empty: the place where a test looks at a dialog and answers it.  When the
// queue stays empty after many calls, the program is stuck waiting and the
// backend aborts with a message saying so.
void headless_set_idle_hook(std::function<void()> hook);

// One screen row (0-based) as UTF-8 text of its 80 characters.
std::string headless_row_text(int row);
// The whole screen as 25 UTF-8 lines joined by '\n'.
std::string headless_screen_text();
uint8_t headless_char(int column, int row);
uint8_t headless_attr(int column, int row);
int headless_beep_count();

}  // namespace platform
