// The idle key wait.
#include "uikit/key_wait.h"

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
    while (!platform::key_available()) {
        clock_update();
        if (key_wait.idle_pass != nullptr) {
            key_wait.idle_pass();
        }
        follow_alt_key();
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
