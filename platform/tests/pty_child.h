// A program on a real terminal for the terminal backend's tests: it runs in
// a child process whose controlling terminal is a pseudo-terminal that the
// test holds.  The test types on the other side, reads what the program
// draws, resizes the terminal or closes it (a closed terminal window); the
// program tells what it did through a pipe, one byte at a time.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct PtyChild {
    pid_t pid = -1;
    int master = -1;         // the test's side of the terminal, -1 once closed
    bool master_done = false;  // the program's side is gone: nothing more to read
    int reports = -1;        // the pipe the program reports on, -1 at its end
    int status = -1;         // the program's wait status once it has ended
    std::string told;        // what the program reported so far
    std::string shown;       // what it wrote on the terminal so far
};

// Starts `program` in a child on a new terminal of the given size, after
// opening the terminal backend there (TERM=xterm).  0, or -1 on failure.
int pty_child_start(PtyChild& child, int columns, int rows, void (*program)());

// In the program: one byte to the test.
void pty_child_report(char what);

// Collects reports, output and the program's end until `done` holds (true)
// or `timeout_ms` passes (false).
bool pty_child_wait(PtyChild& child, const std::function<bool()>& done, int timeout_ms = 10000);

// Keys as the terminal sends them.
int pty_child_type(const PtyChild& child, std::string_view bytes);

// A new terminal size; the program gets its SIGWINCH.
int pty_child_resize(const PtyChild& child, int columns, int rows);

// Closes the test's side: the terminal hangs up.
void pty_child_close_terminal(PtyChild& child);

// Kills the program if it still runs and closes what is left.
void pty_child_end(PtyChild& child);

}  // namespace platform
