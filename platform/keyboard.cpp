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
// the backend still holds of them.  Called after a flush, which is where
// the backend notices a resize.
void drop_unseen_keys(const Backend& b) {
    const bool hidden = b.screen_hidden();
    if (hidden || screen_was_hidden) {
        b.pump(0);
        drop_keys(0);
    }
    screen_was_hidden = hidden;
}

// How long one poll may sleep on the terminal when nothing is typed: short
// enough to keep a clock or a progress display alive, long enough that an
// idle loop of polls costs no measurable CPU.
constexpr int kPollWaitMs = 30;
// The look of a busy program: the shortest wait the backends know.
constexpr int kLookWaitMs = 1;
constexpr int kReadWaitMs = 200;

const Backend& require_backend() {
    const Backend* b = backend_current();
    if (b == nullptr) {
        std::fputs("platform: keyboard used with no screen backend open\n", stderr);
        std::abort();
    }
    return *b;
}

// Shows what the program drew (following a resize), drops the keys typed
// on no screen of the program's, and acts on a pending break.
void settle(const Backend& b) {
    video_flush();
    drop_unseen_keys(b);
    break_dispatch();
}

// Settles, and when nothing waits lets the backend bring in what was
// typed, waiting up to wait_ms.  `waiting`: the program waits for a key,
// so what arrives is a burst.
bool look_for_key(int wait_ms, bool waiting) {
    const Backend& b = require_backend();
    settle(b);
    if (buffer.empty()) {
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

bool key_available() { return look_for_key(kPollWaitMs, true); }

// What comes in now was typed while the program worked: no burst for a
// later flush to keep.
bool key_pressed() { return look_for_key(kLookWaitMs, false); }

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
        b.pump(kReadWaitMs);
        note_burst();
    }
}

void keyboard_flush() {
    if (const Backend* b = backend_current()) b->pump(0);
    drop_keys(burst.started ? burst.left : 0);
}

uint8_t shift_flags() {
    const Backend* b = backend_current();
    return b != nullptr ? b->shift_flags() : 0;
}

}  // namespace platform
