// The headless backend: the screen record in ordinary memory, keys from a
// queue that the test fills, a clock the test sets.
//
// Queued keys model keys typed while the program waits: one keystroke (one
// byte, or 0 and a scan code) reaches the type-ahead buffer each time the
// program polls or waits with the buffer empty.  So a keyboard_flush at the
// start of a key wait never eats the test's script, while keys given with
// headless_type_ahead are already in the buffer and are flushed like keys
// typed during a long operation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/backend.h"
#include "platform/cp866.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/screen_memory.h"

namespace platform {
namespace {

// Polls in a row that found nothing to deliver before the backend decides
// the program waits for a key the test never gives.  Generous, because a
// long operation may poll for ESC between its steps.
constexpr int kStuckLimit = 100000;

struct HeadlessState {
    ScreenMemory screen;
    // What the test queued, not yet typed: one string a delivery (a
    // keystroke, or a burst of keys that arrive together).
    std::deque<std::string> script;
    int mode = 3;
    DateTime now{2026, 1, 1, 12, 0, 0};
    uint8_t shift = 0;
    bool shift_live = true;
    bool hidden = false;
    int last_wait_ms = 0;
    int beeps = 0;
    int empty_polls = 0;
    std::function<void()> idle_hook;
};

HeadlessState state;

// Moves the next keystroke (or burst) of the script into the type-ahead
// buffer.
bool deliver_one() {
    if (state.script.empty()) return false;
    for (const char byte : state.script.front()) key_buffer_push(static_cast<uint8_t>(byte));
    state.script.pop_front();
    return true;
}

// The program looks for a key or waits for one: the moment the next
// keystroke of the script is typed.  Nothing here sleeps, however long the
// program would wait.
void headless_pump(int wait_ms) {
    state.last_wait_ms = wait_ms;
    if (!key_buffer_empty()) return;
    if (deliver_one()) {
        state.empty_polls = 0;
        return;
    }
    if (state.idle_hook) state.idle_hook();
    if (deliver_one()) {
        state.empty_polls = 0;
        return;
    }
    if (++state.empty_polls >= kStuckLimit) {
        std::fputs("headless: the program waits for a key and the test queued none\n", stderr);
        std::abort();
    }
}

// The script's keys are typed only while the program looks or waits: a
// flush finds none of them.
void headless_collect() {}

int headless_mode() { return state.mode; }
bool headless_hidden() { return state.hidden; }
void headless_nothing() {}
void headless_beep() { ++state.beeps; }
uint8_t headless_shift() { return state.shift; }
bool headless_shift_live() { return state.shift_live; }
DateTime headless_now() { return state.now; }
int headless_ms_to_next_minute() { return std::max(60 - state.now.second, 1) * 1000; }

const Backend kHeadless = {
    headless_mode,       headless_nothing,    headless_hidden, headless_nothing,
    headless_beep,       headless_pump,       headless_collect, headless_shift,
    headless_shift_live, headless_now,        headless_ms_to_next_minute, headless_nothing,
};

uint8_t cell_byte(int column, int row, int which) {
    if (column < 0 || column >= kScreenColumns || row < 0 || row >= kScreenRows) return 0;
    return state.screen.cells[(row * kScreenColumns + column) * 2 + which];
}

}  // namespace

void headless_open(int mode) {
    backend_close();
    state.script.clear();
    state.mode = mode;
    state.now = DateTime{2026, 1, 1, 12, 0, 0};
    state.shift = 0;
    state.shift_live = true;
    state.hidden = false;
    state.last_wait_ms = 0;
    state.beeps = 0;
    state.empty_polls = 0;
    state.idle_hook = nullptr;
    screen_memory_reset(state.screen);
    screen_memory_use(&state.screen);
    key_buffer_clear();
    backend_install(&kHeadless);
}

void headless_push_keys(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // An extended key is its 0 and its scan code together.
        const std::size_t length = bytes[i] == '\0' && i + 1 < bytes.size() ? 2 : 1;
        state.script.emplace_back(bytes.substr(i, length));
        i += length - 1;
    }
}

void headless_push_scan(uint8_t scan) { state.script.push_back(std::string{'\0', static_cast<char>(scan)}); }

void headless_push_burst(std::string_view bytes) {
    if (!bytes.empty()) state.script.emplace_back(bytes);
}

void headless_type_ahead(std::string_view bytes) {
    for (char c : bytes) key_buffer_push(static_cast<uint8_t>(c));
}

std::size_t headless_keys_pending() {
    std::size_t bytes = key_buffer_size();
    for (const std::string& delivery : state.script) bytes += delivery.size();
    return bytes;
}

void headless_push_break() { break_request(0); }

void headless_set_screen_hidden(bool hidden) { state.hidden = hidden; }

void headless_set_time(const DateTime& when) { state.now = when; }

void headless_set_shift_flags(uint8_t flags) { state.shift = flags; }

void headless_set_shift_flags_live(bool live) { state.shift_live = live; }

int headless_last_wait_ms() { return state.last_wait_ms; }

void headless_set_idle_hook(std::function<void()> hook) { state.idle_hook = std::move(hook); }

std::string headless_row_text(int row) {
    std::string bytes;
    for (int column = 0; column < kScreenColumns; ++column) {
        bytes += static_cast<char>(cell_byte(column, row, 0));
    }
    return cp866_to_utf8(bytes);
}

std::string headless_screen_text() {
    std::string text;
    for (int row = 0; row < kScreenRows; ++row) {
        if (row > 0) text += '\n';
        text += headless_row_text(row);
    }
    return text;
}

uint8_t headless_char(int column, int row) { return cell_byte(column, row, 0); }

uint8_t headless_attr(int column, int row) { return cell_byte(column, row, 1); }

int headless_beep_count() { return state.beeps; }

}  // namespace platform
