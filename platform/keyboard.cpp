// The keyboard services on top of the current backend.  Bytes wait in one
// type-ahead buffer, as in the BIOS: a plain key is one byte, an extended
// key the two bytes 0 and its scan code.  Every poll and read first shows
// what the program drew, then acts on a pending Ctrl-Break.
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace platform {
namespace {

std::deque<uint8_t> buffer;

// How long one poll may sleep on the terminal when nothing is typed: short
// enough to keep a clock or a progress display alive, long enough that an
// idle loop of polls costs no measurable CPU.
constexpr int kPollWaitMs = 30;
constexpr int kReadWaitMs = 200;

const Backend& require_backend() {
    const Backend* b = backend_current();
    if (b == nullptr) {
        std::fputs("platform: keyboard used with no screen backend open\n", stderr);
        std::abort();
    }
    return *b;
}

}  // namespace

void key_buffer_push(uint8_t byte) { buffer.push_back(byte); }

bool key_buffer_empty() { return buffer.empty(); }

std::size_t key_buffer_size() { return buffer.size(); }

void key_buffer_clear() { buffer.clear(); }

bool key_available() {
    const Backend& b = require_backend();
    video_flush();
    break_dispatch();
    if (buffer.empty()) {
        b.pump(kPollWaitMs);
        break_dispatch();
    }
    return !buffer.empty();
}

uint8_t key_read() {
    const Backend& b = require_backend();
    for (;;) {
        video_flush();
        break_dispatch();
        if (!buffer.empty()) {
            const uint8_t byte = buffer.front();
            buffer.pop_front();
            return byte;
        }
        b.pump(kReadWaitMs);
    }
}

void keyboard_flush() {
    if (const Backend* b = backend_current()) b->pump(0);
    buffer.clear();
}

uint8_t shift_flags() {
    const Backend* b = backend_current();
    return b != nullptr ? b->shift_flags() : 0;
}

}  // namespace platform
