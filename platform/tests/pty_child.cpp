/*
 * Runs a test program in a forked child whose controlling terminal is a new pseudo-terminal, and
 * gathers on the parent side what it draws and what it reports. pty_child_start makes the master,
 * sets its size, opens a report pipe and forks; the child takes the slave as its terminal, opens
 * the console there and runs the program, which sends bytes with pty_child_report. The parent
 * polls the master and the pipe in pty_child_wait until a predicate holds, adding output to shown,
 * reports to told and the wait status once the child has exited. pty_child_end kills a child still
 * running and closes both descriptors.
 */
#include "pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/console.h"

namespace platform {
namespace {

// Set only in the child after fork; in the parent it stays -1, so pty_child_report belongs in the
// child alone.
int report_fd = -1;

[[noreturn]] void run_program(const char* terminal_name, void (*program)()) {
    // The new session has no controlling terminal, so opening the slave without O_NOCTTY makes it
    // the controlling one.
    setsid();
    const int slave = open(terminal_name, O_RDWR);  // becomes the controlling terminal
    if (slave < 0) _exit(2);
    setenv("TERM", "xterm", 1);
    unsetenv("QUILLON_SCREEN_FD");
    if (console_open_terminal() != 0) _exit(2);
    // _exit skips stdio flushing and exit handlers in the child, so nothing the parent buffered is
    // written a second time.
    program();
    _exit(0);
}

// Appends what is there on fd to text; false at its end (or an error).
bool drain(int fd, std::string& text) {
    char bytes[512];
    const ssize_t n = read(fd, bytes, sizeof bytes);
    if (n <= 0) return false;
    text.append(bytes, static_cast<std::size_t>(n));
    return true;
}

void collect(PtyChild& child, int wait_ms) {
    const bool read_master = child.master >= 0 && !child.master_done;
    // A negative fd makes poll ignore that slot, so the master is skipped once it is closed or
    // finished.
    struct pollfd p[2] = {{child.reports, POLLIN, 0}, {read_master ? child.master : -1, POLLIN, 0}};
    if (poll(p, 2, wait_ms) > 0) {
        if ((p[0].revents & (POLLIN | POLLHUP)) && !drain(child.reports, child.told)) {
            close(child.reports);
            child.reports = -1;
        }
        if ((p[1].revents & (POLLIN | POLLHUP | POLLERR)) && !drain(child.master, child.shown)) {
            child.master_done = true;
        }
    }
    int status = 0;
    // Once the child has been reaped, the pipe is read to its end, so reports written just before
    // exit are in told when status is set.
    if (child.status == -1 && waitpid(child.pid, &status, WNOHANG) == child.pid) {
        child.status = status;
        // The rest of what it reported is in the pipe now.
        while (child.reports >= 0 && drain(child.reports, child.told)) {
        }
    }
}

}  // namespace

int pty_child_start(PtyChild& child, int columns, int rows, void (*program)()) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return -1;
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    int pipe_fds[2];
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ioctl(master, TIOCSWINSZ, &size) != 0 ||
        pipe(pipe_fds) != 0) {
        close(master);
        return -1;
    }
    const std::string terminal_name = ptsname(master);
    // Nothing buffered may be written twice, by the child's exit as well.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(master);
        close(pipe_fds[0]);
        report_fd = pipe_fds[1];
        run_program(terminal_name.c_str(), program);
    }
    close(pipe_fds[1]);
    if (pid < 0) {
        close(pipe_fds[0]);
        close(master);
        return -1;
    }
    // Resetting here also empties told and shown from any earlier child.
    child = PtyChild{};
    child.pid = pid;
    child.master = master;
    child.reports = pipe_fds[0];
    return 0;
}

void pty_child_report(char what) {
    if (write(report_fd, &what, 1) != 1) _exit(3);
}

bool pty_child_wait(PtyChild& child, const std::function<bool()>& done, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // done is checked before each 20 ms pass, so a predicate that already holds returns true
    // without polling.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        collect(child, 20);
    }
    return true;
}

int pty_child_type(const PtyChild& child, std::string_view bytes) {
    if (child.master < 0) return -1;
    return write(child.master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) ? 0 : -1;
}

int pty_child_resize(const PtyChild& child, int columns, int rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    return child.master >= 0 && ioctl(child.master, TIOCSWINSZ, &size) == 0 ? 0 : -1;
}

void pty_child_close_terminal(PtyChild& child) {
    if (child.master >= 0) close(child.master);
    child.master = -1;
}

void pty_child_end(PtyChild& child) {
    // A status other than -1 means collect already reaped the child, so it is neither killed nor
    // waited for again.
    if (child.pid > 0 && child.status == -1) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
    }
    child.pid = -1;
    pty_child_close_terminal(child);
    if (child.reports >= 0) close(child.reports);
    child.reports = -1;
}

}  // namespace platform
