// Keys from the controlling terminal: the bytes are read straight from
// /dev/tty (ncurses never reads them) and decoded into PC keys.
//
// The wait for input sleeps in poll() until input, a signal or the end of
// the wait the program asked for, so an idle key loop costs nothing; an
// ESC with nothing after it within a short delay is the ESC key itself.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/backend.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

namespace platform {
namespace {

// How long the rest of an escape sequence may take to arrive.  Terminals
// send a sequence in one write, so a few tens of milliseconds tell a lone
// ESC from the start of a sequence even over a slow link.
constexpr int kEscapeDelayMs = 25;
// More undecoded input than this is not typing; stop reading until the
// program takes some of it.
constexpr std::size_t kInputLimit = 4096;

// Linux console shift state bits (TIOCLINUX subcode 6).
constexpr int kKgShift = 0;
constexpr int kKgAltGr = 1;
constexpr int kKgCtrl = 2;
constexpr int kKgAlt = 3;

bool hung_up = false;

void hang_up() {
    if (!hung_up) break_request(SIGHUP);
    hung_up = true;
}

// Waits up to wait_ms for input; true when there is some to read.  A
// signal ends the wait (`any_signal`: also one that came just before it
// began).  A terminal that has hung up polls readable for ever and reads
// nothing, so once that is known it is never asked again.
bool readable(int fd, int wait_ms, bool any_signal) {
    if (hung_up) return false;
    struct pollfd p[2] = {{fd, POLLIN, 0}, {terminal_wake_descriptor(), POLLIN, 0}};
    const nfds_t count = any_signal && p[1].fd >= 0 ? 2 : 1;
    const int n = poll(p, count, wait_ms);
    // A signal ended the wait: it is acted on after it, so it must not end
    // the next wait as well.
    if (count == 2 && (n < 0 || p[1].revents != 0)) terminal_wake_clear();
    if (n <= 0) return false;  // nothing, or a signal broke the wait
    if (p[0].revents & POLLIN) return true;
    if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) hang_up();
    return false;
}

// Sleeps up to wait_ms where there is no terminal to read, still woken by
// a signal.
void sleep_for_input(int wait_ms) {
    struct pollfd p {terminal_wake_descriptor(), POLLIN, 0};
    if (poll(&p, p.fd >= 0 ? 1 : 0, wait_ms) > 0) terminal_wake_clear();
}

void read_some(TerminalState& t) {
    char bytes[256];
    const ssize_t n = read(t.fd, bytes, sizeof bytes);
    if (n > 0) {
        t.input.append(bytes, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        hang_up();
    }
}

void deliver(int key) {
    if (key == kKeyBreak) {
        break_request(SIGINT);
    } else if (key == kKeyNone) {
        return;
    } else if (key & kKeyExtended) {
        key_buffer_push(0);
        key_buffer_push(static_cast<uint8_t>(key & 0xFF));
    } else {
        key_buffer_push(static_cast<uint8_t>(key));
    }
}

void decode_input(TerminalState& t) {
    while (!t.input.empty()) {
        KeyDecode d = key_decode(t.input, t.utf8, true);
        if (d.length == 0) {
            if (readable(t.fd, kEscapeDelayMs, false)) {
                read_some(t);
                continue;
            }
            d = key_decode(t.input, t.utf8, false);
        }
        t.input.erase(0, d.length);
        deliver(d.key);
    }
}

// Reads what the terminal has sent, waiting up to wait_ms for it.  With
// `wake_on_signal` a signal ends the wait, also one that came just before
// it (the caller acts on the signal's flags afterwards).
void pump_input(int wait_ms, bool wake_on_signal) {
    TerminalState& t = terminal();
    // The terminal has gone, the break it brought has reached the program's
    // handler, and the program still waits for a key: none can ever come,
    // and a handler that returned would only be called again by every later
    // signal.  End as the hang-up would have ended a program without one.
    if (hung_up && wait_ms > 0 && !break_waiting()) break_end_program(SIGHUP);
    if (!t.open || t.suspended || hung_up) {
        // Nothing to read from: still keep a waiting loop from spinning.
        if (wait_ms > 0) sleep_for_input(wait_ms);
        return;
    }
    if (readable(t.fd, t.input.empty() ? wait_ms : 0, wake_on_signal)) read_some(t);
    while (t.input.size() < kInputLimit && readable(t.fd, 0, false)) read_some(t);
    decode_input(t);
}

}  // namespace

void terminal_pump(int wait_ms) { pump_input(wait_ms, true); }

// A flush may run before the flags of a signal are looked at: the signal
// must still wake the next wait.
void terminal_collect() { pump_input(0, false); }

bool terminal_probe_shift_state() {
    char request = 6;
    return ioctl(terminal().fd, TIOCLINUX, &request) == 0;
}

bool terminal_shift_flags_live() {
    const TerminalState& t = terminal();
    return t.open && t.linux_shift_state;
}

uint8_t terminal_shift_flags() {
    TerminalState& t = terminal();
    if (!t.open || !t.linux_shift_state) return 0;
    char request = 6;
    if (ioctl(t.fd, TIOCLINUX, &request) != 0) return 0;
    const unsigned state = static_cast<unsigned char>(request);
    uint8_t flags = 0;
    if (state & (1u << kKgShift)) flags |= 0x02;  // BIOS: left shift
    if (state & (1u << kKgCtrl)) flags |= 0x04;
    if (state & ((1u << kKgAlt) | (1u << kKgAltGr))) flags |= kShiftAlt;
    return flags;
}

}  // namespace platform
