// Waking a wait for input from a signal handler.  The handler writes a
// byte into a pipe that the wait watches beside the terminal: a flag alone
// is missed by a wait that begins just after the flag was looked at, and
// that wait would sleep through the resize or break until a key came.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal.h"

namespace platform {
namespace {

// Made once, before any handler can run, and kept for the whole run.
int wake_pipe[2] = {-1, -1};

}  // namespace

void terminal_wake_open() {
    if (wake_pipe[0] >= 0) return;
    if (pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        wake_pipe[0] = -1;
        wake_pipe[1] = -1;
    }
}

void terminal_wake_from_signal() {
    if (wake_pipe[1] < 0) return;
    const int saved = errno;
    const char byte = 1;
    // A pipe too full to take the byte already wakes the wait.
    [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
    errno = saved;
}

int terminal_wake_descriptor() { return wake_pipe[0]; }

void terminal_wake_clear() {
    char bytes[64];
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace platform
