// The idle key wait.
#include "uikit/key_wait.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "uikit/clock.h"

KeyWait key_wait;

namespace {

// Follows the Alt key with the key bar: the Alt bar while it is held, the
// normal bar again when it is let go.
void follow_alt_key() {
    if (!key_wait.alt_bar_enabled) {
        return;
    }
    bool alt_down = (platform::shift_flags() & platform::kShiftAlt) != 0;
    if (alt_down && !key_wait.alt_bar_shown) {
        if (key_wait.draw_alt_key_bar != nullptr) {
            key_wait.draw_alt_key_bar();
        }
        key_wait.alt_bar_shown = 1;
    } else if (!alt_down && key_wait.alt_bar_shown) {
        if (key_wait.draw_key_bar != nullptr) {
            key_wait.draw_key_bar();
        }
        key_wait.alt_bar_shown = 0;
    }
}

// How long the wait may sleep before its next idle pass: until the clock
// shows another minute (a little after, so that the minute has turned when
// it wakes).  A key, a break or a resize wakes it sooner.  Where the Alt
// key can only be seen by looking (the Linux console), the Alt bar needs
// a look every few tenths of a second while it follows the key.
int idle_wait_ms() {
    constexpr int kPastTheMinuteMs = 20;
    constexpr int kAltLookMs = 100;
    const int to_minute = platform::ms_to_next_minute() + kPastTheMinuteMs;
    if (key_wait.alt_bar_enabled && platform::shift_flags_live()) {
        return std::min(to_minute, kAltLookMs);
    }
    return to_minute;
}

}  // namespace

void key_wait_set_key_bar_hooks(KeyWaitHook draw_key_bar, KeyWaitHook draw_alt_key_bar) {
    key_wait.draw_key_bar = draw_key_bar;
    key_wait.draw_alt_key_bar = draw_alt_key_bar;
}

void key_wait_set_idle_hook(KeyWaitHook idle_pass) {
    key_wait.idle_pass = idle_pass;
}

void keyboard_flush() {
    platform::keyboard_flush();
}

int ui_getkey() {
    keyboard_flush();
    int wait_ms = 0;  // a key typed already needs no idle pass
    while (!platform::key_available(wait_ms)) {
        clock_update();
        if (key_wait.idle_pass != nullptr) {
            key_wait.idle_pass();
        }
        follow_alt_key();
        wait_ms = idle_wait_ms();
    }
    // A key press ends the Alt bar even while Alt is still held.
    if (key_wait.alt_bar_shown) {
        if (key_wait.draw_key_bar != nullptr) {
            key_wait.draw_key_bar();
        }
        key_wait.alt_bar_shown = 0;
    }
    return platform::key_read();
}

uint8_t read_key() {
    return platform::key_read();
}
