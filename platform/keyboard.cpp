// The keyboard services on top of the current backend.  Bytes wait in one
// type-ahead buffer, as in the BIOS: a plain key is one byte, an extended
// key the two bytes 0 and its scan code.  Every poll and read first shows
// what the program drew, then acts on a pending Ctrl-Break.
//
// A key reaches the program only if it was typed on the program's screen.
// While the terminal shows something else instead (its request to be made
// larger), every key is taken in and dropped, and so are the keys that
// waited when that began; when the screen comes back, so is what came in
// meanwhile and was not yet looked at.  Ctrl-Break is no key: it still
// acts at once.
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <deque>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace platform {
namespace {

std::deque<uint8_t> buffer;
// The bytes that came in together into an empty buffer, while the program
// polled or waited: a terminal gives a paste, or what a fast typist sent
// over a slow link, in one read.  Once the program has read the first of
// them, the rest are that same typing and a flush keeps them; a burst the
// program never started on, and whatever came in behind it, is type-ahead
// the flush throws away.
struct Burst {
    std::size_t left = 0;  // bytes of the burst still at the buffer's front
    bool started = false;  // the program has read at least one of them
};
Burst burst;

// After a pump into the empty buffer: what it brought is the new burst.
void note_burst() { burst = Burst{buffer.size(), false}; }

// The program has read the 0 of an extended key and not yet its scan code,
// which is at the buffer's front: that byte belongs to a key already taken
// and is never dropped.
bool scan_code_owed = false;

// The screen was hidden when the keyboard last looked.
bool screen_was_hidden = false;

// Drops the waiting keys but the first `keep` bytes and an owed scan code.
void drop_keys(std::size_t keep) {
    if (scan_code_owed) keep = std::max<std::size_t>(keep, 1);
    keep = std::min(keep, buffer.size());
    buffer.resize(keep);
    burst.left = std::min(burst.left, keep);
}

// Drops every key typed while the screen was hidden, taking in first what
// the backend still holds of them.
void drop_typed_keys(const Backend& b) {
    b.collect();
    drop_keys(0);
}

// How long key_read sleeps at a time while nothing is typed.  A key, a
// break and a resize end the sleep at once, so this only bounds it.
constexpr int kReadWaitMs = 60000;

// Times the keyboard let the backend wait for input.
std::size_t waits = 0;

const Backend& require_backend() {
    const Backend* b = backend_current();
    if (b == nullptr) {
        std::fputs("platform: keyboard used with no screen backend open\n", stderr);
        std::abort();
    }
    return *b;
}

// Shows what the program drew (following a resize), drops the keys typed
// on no screen of the program's, and acts on a pending break: true when
// the program's break handler ran.
bool settle(const Backend& b) {
    // A hidden screen may come back at this flush: what was typed while it
    // was hidden goes first, so that a key typed once the user sees the
    // screen is never taken for one of them.
    if (screen_was_hidden) drop_typed_keys(b);
    // The flush is where the backend notices a new size.
    video_flush();
    screen_was_hidden = b.screen_hidden();
    if (screen_was_hidden) drop_typed_keys(b);
    return break_dispatch();
}

// Settles, and when nothing waits lets the backend bring in what was
// typed, waiting up to wait_ms.  `waiting`: the program waits for a key,
// so what arrives is a burst.  After a break the handler took there is
// no wait: the program wants to act on it.
bool look_for_key(int wait_ms, bool waiting) {
    const Backend& b = require_backend();
    if (settle(b)) wait_ms = 0;
    if (buffer.empty()) {
        if (wait_ms > 0) ++waits;
        b.pump(wait_ms);
        if (waiting) note_burst();
        // A resize during the wait decides whether what came was seen.
        settle(b);
    }
    return !buffer.empty();
}

}  // namespace

void key_buffer_push(uint8_t byte) { buffer.push_back(byte); }

bool key_buffer_empty() { return buffer.empty(); }

std::size_t key_buffer_size() { return buffer.size(); }

void key_buffer_clear() {
    buffer.clear();
    burst = Burst{};
    scan_code_owed = false;
    screen_was_hidden = false;
}

bool key_available(int wait_ms) { return look_for_key(std::max(wait_ms, 0), true); }

// What comes in now was typed while the program worked: no burst for a
// later flush to keep.
bool key_pressed() { return look_for_key(0, false); }

std::size_t key_waits() { return waits; }

bool shift_flags_live() {
    const Backend* b = backend_current();
    return b != nullptr && b->shift_flags_live();
}

uint8_t key_read() {
    const Backend& b = require_backend();
    for (;;) {
        settle(b);
        if (!buffer.empty()) {
            const uint8_t byte = buffer.front();
            buffer.pop_front();
            if (burst.left > 0) {
                --burst.left;
                burst.started = true;
            }
            scan_code_owed = byte == 0 && !scan_code_owed;
            return byte;
        }
        ++waits;
        b.pump(kReadWaitMs);
        note_burst();
    }
}

void keyboard_flush() {
    if (const Backend* b = backend_current()) b->collect();
    drop_keys(burst.started ? burst.left : 0);
}

uint8_t shift_flags() {
    const Backend* b = backend_current();
    return b != nullptr ? b->shift_flags() : 0;
}

}  // namespace platform
