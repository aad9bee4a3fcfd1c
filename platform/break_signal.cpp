// Ctrl-Break: a typed Ctrl-C or a SIGINT, SIGTERM or SIGHUP is only noted
// when it happens; the program's handler runs later from a key poll or
// read, in the normal flow, where it may draw, close files and exit.
#include <csignal>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/console.h"

namespace platform {
namespace {

// Written from signal handlers: only lock-free atomic stores there.
volatile std::sig_atomic_t break_pending = 0;
BreakHandler handler = nullptr;

}  // namespace

void set_break_handler(BreakHandler h) { handler = h; }

void break_request(int signal_number) {
    break_pending = signal_number != 0 ? signal_number : SIGINT;
}

void break_discard_interrupt() {
    if (break_pending == SIGINT) break_pending = 0;
}

bool break_waiting() { return break_pending != 0; }

void break_end_program(int signal_number) {
    backend_close();
    std::exit(128 + signal_number);
}

bool break_dispatch() {
    const int signal_number = break_pending;
    if (signal_number == 0) return false;
    break_pending = 0;
    if (handler != nullptr) {
        handler();
        return true;
    }
    break_end_program(signal_number);
}

}  // namespace platform
