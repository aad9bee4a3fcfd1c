// The keyboard services on top of the current backend.  Bytes wait in one
// type-ahead buffer, as in the BIOS: a plain key is one byte, an extended
// key the two bytes 0 and its scan code.  Every poll and read first shows
// what the program drew, then acts on a pending Ctrl-Break.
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

// Shows what the program drew, acts on a pending break, and when nothing
// waits lets the backend bring in what was typed, waiting up to wait_ms.
// `waiting`: the program waits for a key, so what arrives is a burst.
bool look_for_key(int wait_ms, bool waiting) {
    const Backend& b = require_backend();
    video_flush();
    break_dispatch();
    if (buffer.empty()) {
        b.pump(wait_ms);
        if (waiting) note_burst();
        break_dispatch();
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
}

bool key_available() { return look_for_key(kPollWaitMs, true); }

// What comes in now was typed while the program worked: no burst for a
// later flush to keep.
bool key_pressed() { return look_for_key(kLookWaitMs, false); }

uint8_t key_read() {
    const Backend& b = require_backend();
    for (;;) {
        video_flush();
        break_dispatch();
        if (!buffer.empty()) {
            const uint8_t byte = buffer.front();
            buffer.pop_front();
            if (burst.left > 0) {
                --burst.left;
                burst.started = true;
            }
            return byte;
        }
        b.pump(kReadWaitMs);
        note_burst();
    }
}

void keyboard_flush() {
    if (const Backend* b = backend_current()) b->pump(0);
    const std::size_t keep = burst.started ? std::min(burst.left, buffer.size()) : 0;
    buffer.resize(keep);
    burst.left = keep;
}

uint8_t shift_flags() {
    const Backend* b = backend_current();
    return b != nullptr ? b->shift_flags() : 0;
}

}  // namespace platform
