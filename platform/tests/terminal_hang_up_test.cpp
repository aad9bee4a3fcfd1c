// A program on a terminal that goes away: its break handler is called, and
// when the program then still waits for a key it ends with the hang-up's
// status instead of waiting forever on a terminal nobody types on.
//
// The program runs in a child process whose controlling terminal is a
// pseudo-terminal; the test closes the master side, which is what a closed
// terminal window does.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// The child tells the test through this pipe: 'R' once it waits for keys,
// 'B' each time its break handler runs.
int report_fd = -1;

void report(char what) {
    if (write(report_fd, &what, 1) != 1) _exit(3);
}

void handler_returns() { report('B'); }

void handler_waits_for_a_key() {
    report('B');
    key_read();
}

[[noreturn]] void run_program(const char* terminal_name, BreakHandler handler) {
    setsid();
    const int slave = open(terminal_name, O_RDWR);  // becomes the controlling terminal
    if (slave < 0) _exit(2);
    setenv("TERM", "xterm", 1);
    unsetenv("QUILLON_SCREEN_FD");
    if (console_open_terminal() != 0) _exit(2);
    set_break_handler(handler);
    report('R');
    for (;;) key_read();
}

struct Outcome {
    int status = -1;       // the child's wait status, -1 when it never ended
    std::string reports;   // what the child told through the pipe
};

// Reads what is there on fd into text (a pseudo-terminal's output is read
// only to keep the child's writes from blocking).
bool drain(int fd, std::string* text) {
    char bytes[512];
    const ssize_t n = read(fd, bytes, sizeof bytes);
    if (n <= 0) return false;
    if (text != nullptr) text->append(bytes, static_cast<std::size_t>(n));
    return true;
}

Outcome hang_up_while_waiting(BreakHandler handler) {
    Outcome outcome;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return outcome;
    const std::string terminal_name = ptsname(master);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return outcome;
    // Nothing buffered may be written twice, by the child's exit as well.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        close(pipe_fds[0]);
        report_fd = pipe_fds[1];
        run_program(terminal_name.c_str(), handler);
    }
    close(pipe_fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int open_master = master;
    while (std::chrono::steady_clock::now() < deadline) {
        // Once the child waits for keys, the terminal goes away.
        if (open_master >= 0 && outcome.reports.find('R') != std::string::npos) {
            close(open_master);
            open_master = -1;
        }
        struct pollfd p[2] = {{pipe_fds[0], POLLIN, 0}, {open_master, POLLIN, 0}};
        if (poll(p, 2, 50) > 0) {
            if (p[0].revents & (POLLIN | POLLHUP)) drain(pipe_fds[0], &outcome.reports);
            if (p[1].revents & POLLIN) drain(open_master, nullptr);
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            outcome.status = status;
            break;
        }
    }
    if (outcome.status == -1) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    while (drain(pipe_fds[0], &outcome.reports)) {
    }
    if (open_master >= 0) close(open_master);
    close(pipe_fds[0]);
    return outcome;
}

TEST(TerminalHangUp, ProgramStillWaitingAfterItsBreakHandlerEndsWithTheHangUpStatus) {
    struct Case {
        const char* what;
        BreakHandler handler;
    };
    const Case cases[] = {
        {"handler returns, program reads on", handler_returns},
        {"handler itself waits for a key", handler_waits_for_a_key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = hang_up_while_waiting(c.handler);
        ASSERT_NE(outcome.status, -1) << "still waiting on a terminal that is gone; told: "
                                      << outcome.reports;
        ASSERT_TRUE(WIFEXITED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WEXITSTATUS(outcome.status), 128 + SIGHUP);
        EXPECT_NE(outcome.reports.find("RB"), std::string::npos) << outcome.reports;
    }
}

}  // namespace
}  // namespace platform
